#pragma once
// A finger on an icon, read by what it does before it lifts: a tap starts the icon's program (one
// tap, not two), a press held still opens the icon's own menu (Alter, Remove, Move to Page) once
// the finger lifts, and a press moved drags the icon as the right button does. A kiosk only
// launches.

#include "commands/next.h"

namespace iconbook {

struct Session;

// The finger has just come down on icon i, at x, y.
Next TouchOnIcon(Session& s, int i, int x, int y);

}  // namespace iconbook
