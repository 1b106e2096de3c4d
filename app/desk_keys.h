#pragma once
// The desk by keyboard: PgDn, Right and the wheel turned down turn to the next page, PgUp, Left
// and the wheel turned up to the previous, Home to the first and End to the last, each saving
// the page first as a flip button does; Tab moves the focus over the icons and Enter launches
// the focused one; Esc takes the focus away; F10 opens the menus, F1 the help; a typed
// character starts type to find.

#include "commands/next.h"
#include "platform/keys.h"

namespace iconbook {

struct Session;

// Handles one key read on the desk.
Next DeskKey(Session& s, KeyPress key);
// A mouse press ends keyboard use: the find line closes and the focus goes.
void EndKeyboardUse(Session& s);

}  // namespace iconbook
