// The desktop-entry reader and the making of a program line from its Exec, on any entry.

#include <string>

#include "commands/import_applications.h"
#include "host/desktop_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace iconbook;
  const std::string text(reinterpret_cast<const char*>(data), size);
  DesktopApplication application;
  ParseDesktopEntry(text, application);
  for (const bool terminal : {false, true}) {
    const ExecLine line =
        ProgramLineOfExec(application.exec.empty() ? text : application.exec, terminal);
    // A line made is one the book and the relaunch cycle take as it stands.
    if (line.line.find('\n') != std::string::npos && line.problem.empty()) __builtin_trap();
  }
  return 0;
}
