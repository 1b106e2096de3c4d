#pragma once
// The main loop: polls the pointer and acts on presses and keys by where they land, and on
// what each says comes next (commands/next.h), until it is told to quit.

#include "commands/next.h"

namespace iconbook {

struct Session;

void MainLoop(Session& s);
// One pass of the loop: what the press or key it handled leaves to do next.
Next MainLoopPass(Session& s);
// Loads page CurrentPage from the book and draws the desk with its icons.
void ReloadPage(Session& s);

}  // namespace iconbook
