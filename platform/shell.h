#pragma once
// The interactive command interpreter, for "DOS Shell".

namespace iconbook {

// Runs the active backend's shell (a script run has no terminal to give).
void RunShell();

// Runs the interpreter named by COMSPEC, else $SHELL, else /bin/sh, on the terminal the
// launcher was started from; without a terminal, inside a terminal emulator ($TERMINAL, else
// x-terminal-emulator). Returns when the user leaves it.
void RunInteractiveShell();

}  // namespace iconbook
