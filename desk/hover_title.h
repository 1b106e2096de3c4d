#pragma once
// The pointer resting on an icon tells what it does: after half a second on it, the top row
// shows the icon's program line and directory in place of the page title (a top-row note,
// desk/top_row_note.h); the title comes back when the pointer leaves the icon, a button is
// pressed, a menu opens or a key is pressed. Only while the pointer rests on an icon is the
// window asked to wake at the note's time: anywhere else nothing is timed.

#include <string>

namespace iconbook {

struct Desk;

inline constexpr double kHoverSeconds = 0.5;

// One pass of the main loop with no button down and no key, the pointer at (x, y). While the
// top row holds something else (the find line: `allowed` false; a pull-down) no note shows.
void FollowHover(Desk& desk, int x, int y, bool allowed);
// A press or a key: the title comes back, and the icon says nothing more until the pointer
// comes to rest on an icon again.
void EndHover(Desk& desk);
// The note for an icon: "PROGRAM in DIRECTORY" in at most `cells` cells; when it is longer,
// each part is cut with the cut mark (the directory keeping its end), so both show.
std::u32string HoverNote(const std::string& program, const std::string& directory, int cells);

}  // namespace iconbook
