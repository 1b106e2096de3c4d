#pragma once
// The interactive command interpreter, for "DOS Shell".

#include <string>

namespace iconbook {

class Backend;

// Runs the backend's shell (a script run has no terminal to give). Returns "" once the user
// has left it, else why it could not be started, for the user to be told.
std::string RunShell(Backend& backend);

}  // namespace iconbook
