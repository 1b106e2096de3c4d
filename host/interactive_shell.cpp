/*
 * Picks an interpreter from the environment and runs it on the launcher's own terminal or, when
 * input or output is not a terminal, inside a terminal emulator.
 */
#include "host/interactive_shell.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/process.h"

namespace iconbook {

namespace {

// Unset and empty variables both give "", so either falls through to the next choice.
std::string Setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

std::string RunInteractiveShell() {
  std::string shell = Setting("COMSPEC");
  if (shell.empty()) shell = Setting("SHELL");
  if (shell.empty()) shell = "/bin/sh";
  if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) {
    std::printf("Type exit to return to iconbook.\n");
    std::fflush(stdout);
    return RunProgram({shell}) == 127 ? "Cannot start the shell \"" + shell + "\"" : "";
  }
  const std::string asked = Setting("TERMINAL");
  std::vector<std::string> terminals;
  if (!asked.empty()) terminals.push_back(asked);
  terminals.push_back("x-terminal-emulator");
  // The terminal asked for comes first; 127 moves on to the next one, and any other status, even a
  // failing one, ends the search.
  for (const auto& terminal : terminals)
    if (RunProgram({terminal, "-e", shell}) != 127) return "";
  return asked.empty() ? "No terminal to run the shell in: set TERMINAL"
                       : "No terminal to run the shell in: cannot start \"" + asked + "\"";
}

}  // namespace iconbook
