#pragma once
// Start-up and shutdown of one launcher run, in the current directory.

namespace iconbook {

struct DeskSession;

// Reads the menus, the page last shown and the book, sets up the screen and the pointer and
// draws the desk.
void StartUp(DeskSession& s);
// Saves the current page into the book and the page number into cpg.~~.
void Shutdown(DeskSession& s);

}  // namespace iconbook
