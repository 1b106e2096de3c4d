#pragma once
// Pull-down menus hanging from the menu bar, and the dispatch of a chosen item's text.

#include <string>

namespace iconbook {

struct Desk;

// The most characters an item may have in a pull-down of this many items: the pull-down
// must fit the screen's width, and the screen under it DialogSaveBuffer.
int WidestPullDownItem(int item_count);

// Saves the screen under menu m's pull-down and draws it; the caller hides the pointer.
void DrawPullDown(Desk& desk, int m);
// Puts back the screen under the pull-down (hiding and showing the pointer); OpenMenu = 0.
void ClosePullDown(Desk& desk);
// The menu whose title lies under the pointer's x: MenuCount past the last, 0 with no menus.
int TitleUnderPointer(Desk& desk);
// 1 when the pointer is strictly inside the last pull-down's rectangle.
int PointerInPullDown(Desk& desk);
// The item of DrawnMenu under the pointer's y, or the menu's title when no item is there.
std::string ItemUnderPointer(Desk& desk);
// The number of that item (1 to its item count), 0 where the title is the answer.
int ItemNumberUnderPointer(Desk& desk);

// True while OpenMenu's pull-down is on the screen: not yet closed, and the desk not drawn
// again over it (a page turned while it was open leaves OpenMenu set with nothing shown).
bool PullDownOnScreen(const Desk& desk);
// Marks item j (1 to the item count) of the open pull-down for the keyboard, drawn inverted;
// the item marked before goes back to normal. 0 marks none. Hides and shows the pointer.
void HighlightItem(Desk& desk, int j);
// The item marked in the open pull-down, 0 for none.
int HighlightedItem(const Desk& desk);

}  // namespace iconbook
