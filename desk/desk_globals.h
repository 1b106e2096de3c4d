#pragma once
// What the desk floor keeps for the whole process besides the shared state: the save buffer a
// drag of a large icon made for itself, the keyboard's focus, the find line, the pull-down drawn
// and the count of desks drawn.

namespace iconbook {

// Puts them back as at process start.
void ResetDeskGlobals();

}  // namespace iconbook
