#pragma once
// A note on the top row in place of the page title, for as long as it is wanted: what the icon
// under the resting pointer runs, the directory "Run..." lists, where a screenshot went. The
// title's cells are kept and put back when the note goes. One note at a time; the find line is
// never shown with one.

#include <string>
#include <string_view>

#include "desk/desk.h"

namespace iconbook {

struct ScreenshotResult;
struct Desk;

// Shows the note centred on column 60 as the title is, never over the menu bar or the flip
// buttons, cut with the cut mark when longer than the room. Replaces a note shown. Hides and
// shows the pointer.
void ShowTopRowNote(Desk& desk, std::u32string_view note);
// Puts the title back when a note is on the screen. Hides and shows the pointer then.
void HideTopRowNote(Desk& desk);
// How many cells a note (or the find line) has on the top row right of the flip buttons.
int TopRowNoteRoom(const Desk& desk);
// Any line in place of the title, its cells kept in `kept`: shown centred on column 60 as the
// title is, never over the menu bar or the flip buttons (the caller fits it to the room), and
// put back. Each hides and shows the pointer.
void ShowOnTopRow(Desk& desk, Desk::TopRowCells& kept, std::u32string_view shown);
void HideFromTopRow(Desk& desk, Desk::TopRowCells& kept);

// Where a screenshot went, in at most `cells` cells: "Saved PATH" (the home directory as ~, a
// long path keeping its end), or "Screenshot not saved: WHY".
std::u32string ScreenshotNote(const ScreenshotResult& result, int cells);

}  // namespace iconbook
