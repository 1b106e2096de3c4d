#pragma once
// The main loop: polls the pointer and acts on presses by where they land, until QuitRequested
// is set. It also carries out the page reloads that commands ask for.

namespace iconbook {

void MainLoop();
// One pass of the loop.
void MainLoopPass();
// CurrentPage += step when that stays within the book, and the page is redrawn.
void TurnPage(int step);
// Forgets a flip button held in the last pass, as at process start.
void ResetMainLoop();

}  // namespace iconbook
