#pragma once
// The main loop: polls the pointer and acts on presses until QuitRequested is set.

namespace iconbook {

void MainLoop();

}  // namespace iconbook
