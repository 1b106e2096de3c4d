/*
 * Loads libraries on demand and keeps each handle by soname, so a later call returns it without
 * going to dlopen.
 */
#include "host/shared_library.h"

#include <dlfcn.h>

#include "host/process_wide.h"

namespace iconbook {

void* SharedLibrary(const std::string& soname, std::string& why) {
  auto& loaded = process_wide.shared_libraries;
  if (const auto found = loaded.find(soname); found != loaded.end()) return found->second;
  void* library = ::dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* error = ::dlerror();
    why = "cannot load " + soname + ": " + (error != nullptr ? error : "unknown error");
    return nullptr;
  }
  // Only a success is kept, so a failed load is tried again on the next call.
  loaded.emplace(soname, library);
  return library;
}

void* SharedSymbol(void* library, const char* name) {
  return ::dlsym(library, name);
}

}  // namespace iconbook
