#pragma once
// Pull-down menus hanging from the menu bar, and the dispatch of a chosen item's text.

#include <string>

namespace iconbook {

// Saves the screen under menu m's pull-down and draws it; the caller hides the pointer.
void DrawPullDown(int m);
// Puts back the screen under the pull-down (hiding and showing the pointer); OpenMenu = 0.
void ClosePullDown();
// The menu whose title lies under the pointer's x: MenuCount past the last, 0 with no menus.
int TitleUnderPointer();
// 1 when the pointer is strictly inside the last pull-down's rectangle.
int PointerInPullDown();
// The item of DrawnMenu under the pointer's y, or the menu's title when no item is there.
std::string ItemUnderPointer();

}  // namespace iconbook
