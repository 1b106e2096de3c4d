#pragma once
// The menus by keyboard: F10 opens the first menu, Left and Right go to the neighbouring menu,
// Up and Down move the marked item, Enter runs it through the dispatch a press uses, Esc closes;
// F1 closes the menu and shows the help.

#include "commands/next.h"
#include "platform/keys.h"

namespace iconbook {

struct Session;

// Opens menu m's pull-down with its first item marked, as a press on its title opens it.
void OpenMenuByKey(Session& s, int m);
// Handles a key while a pull-down is on the screen; every key is taken.
Next PullDownKey(Session& s, KeyPress key);

}  // namespace iconbook
