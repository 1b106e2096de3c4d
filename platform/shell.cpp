#include "platform/shell.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/process.h"

namespace iconbook {

namespace {

std::string Setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

void RunShell() {
  ActiveBackend().RunShell();
}

void RunInteractiveShell() {
  std::string shell = Setting("COMSPEC");
  if (shell.empty()) shell = Setting("SHELL");
  if (shell.empty()) shell = "/bin/sh";
  if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) {
    std::printf("Type exit to return to iconbook.\n");
    std::fflush(stdout);
    if (RunProgram({shell}) == 127)
      std::fprintf(stderr, "iconbook: cannot start the shell '%s'\n", shell.c_str());
    return;
  }
  std::vector<std::string> terminals;
  if (!Setting("TERMINAL").empty()) terminals.push_back(Setting("TERMINAL"));
  terminals.push_back("x-terminal-emulator");
  for (const auto& terminal : terminals)
    if (RunProgram({terminal, "-e", shell}) != 127) return;
  std::fprintf(stderr, "iconbook: no terminal to run the shell in (set TERMINAL)\n");
}

}  // namespace iconbook
