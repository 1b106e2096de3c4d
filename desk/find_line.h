#pragma once
// The find line: shown on the top row in place of the page title while the user types to find
// an icon. The title's cells are kept and put back when the line closes.

#include <string>

namespace iconbook {

struct Desk;

// Hides the page title (keeping its cells the first time on this desk) and prints the line
// centred on column 60, as the title is, but never over the menu bar or the flip buttons.
// Hides and shows the pointer.
void ShowFindLine(Desk& desk, const std::string& line);
// Puts the title back when the line is on the screen. Hides and shows the pointer.
void HideFindLine(Desk& desk);
// How many cells of the line fit on the top row right of the flip buttons.
int FindLineRoom(const Desk& desk);

}  // namespace iconbook
