#pragma once
// The interactive command interpreter on the host, for "DOS Shell" in the window.

#include <string>

namespace iconbook {

// Runs the interpreter named by COMSPEC, else $SHELL, else /bin/sh, on the terminal the
// launcher was started from; without a terminal, inside a terminal emulator ($TERMINAL, else
// x-terminal-emulator). Returns "" once the user has left it, else why it could not be started,
// for the user to be told.
std::string RunInteractiveShell();

}  // namespace iconbook
