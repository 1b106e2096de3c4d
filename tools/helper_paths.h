#pragma once
// Where iconbook finds the programs and files it starts with, relative to its own place: the
// helpers installed in bin/../lib/iconbook, else beside it as in the build tree; the sample
// desk beside it as in the build tree, else installed in bin/../share/iconbook/desk.

#include <filesystem>
#include <string>

#include "platform/process.h"

namespace iconbook {

inline std::string Normal(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().string();
}

// A helper program such as "iconbook-desk".
inline std::string HelperProgram(const std::string& name) {
  const std::string here = ExecutableDirectory();
  const std::string installed = Normal(here + "/" ICONBOOK_HELPERS_FROM_BIN "/" + name);
  return IsExecutableFile(installed) ? installed : here + "/" + name;
}

// The sample desk a new desk is filled with.
inline std::string SampleDeskDirectory() {
  const std::string here = ExecutableDirectory();
  return IsDirectory(here + "/desk") ? here + "/desk" : Normal(here + "/" ICONBOOK_DESK_FROM_BIN);
}

}  // namespace iconbook
