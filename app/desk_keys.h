#pragma once
// The desk by keyboard: an open menu takes every key, the find line its own, and a shortcut of
// the action table (commands/action_table.h) runs its action (the page keys, F1, Ctrl+Z, ...);
// of the rest, Tab moves the focus over the icons and Enter launches the focused one, Esc takes
// the focus away, F10 opens the menus, and a typed character starts type to find.

#include "commands/next.h"
#include "platform/keys.h"

namespace iconbook {

struct Session;

// Handles one key read on the desk.
Next DeskKey(Session& s, KeyPress key);
// A mouse press ends keyboard use: the find line closes and the focus goes.
void EndKeyboardUse(Session& s);

}  // namespace iconbook
