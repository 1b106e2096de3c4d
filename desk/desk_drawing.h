#pragma once
// The desk: the menu bar at the top left, the flip buttons at x 223, the page title centred on
// text column 60 (never over the bar or the buttons), two lines under the top row, and the
// page's icons at their places.

namespace iconbook {

struct Desk;

// Fills MenuText and MenuItemCount for menus 1..MenuCount from an open menu file channel. A
// count that is not a number, a menu of more than 6 items, or a file that ends before its last
// item ends the run with a report naming the line.
void ReadMenuFile(Desk& desk, int channel);
// Clears the screen and draws the bar, the title, the flip buttons and the lines; sets
// MenuColumn, MenuBarEnd, FlipWidth, FlipHeight and FlipRightX. Hides and shows the pointer.
void DrawDesk(Desk& desk);
// The first text column of the top row right of the menu bar and both flip buttons, as the
// last DrawDesk placed them: the page title and the find line start there at the earliest.
int FirstTitleColumn(const Desk& desk);
// Draws IconTable from the last entry to the first, so entry 1 lies on top.
void DrawIcons(Desk& desk);
// Loads icon i's picture into IconImageBuffer as the desk shows it: marked when it is broken.
void LoadIconPictureShown(Desk& desk, int i);
// Attribute 0 white and 15 black, as the desk shows them.
void SetDeskPalette(Desk& desk);
// The first icon (in stacking order) whose picture, plus one pixel right and below, holds the
// point, or is under the pointer; 0 for none.
int IconAt(const Desk& desk, int x, int y);
int IconUnderPointer(Desk& desk);

}  // namespace iconbook
