#pragma once
// The interactive command interpreter, for "DOS Shell".

#include <string>

namespace iconbook {

// Runs the active backend's shell (a script run has no terminal to give). Returns "" once the
// user has left it, else why it could not be started, for the user to be told.
std::string RunShell();

// Runs the interpreter named by COMSPEC, else $SHELL, else /bin/sh, on the terminal the
// launcher was started from; without a terminal, inside a terminal emulator ($TERMINAL, else
// x-terminal-emulator). Returns when the user leaves it, as RunShell does.
std::string RunInteractiveShell();

}  // namespace iconbook
