#include "desk/hover_title.h"

#include <algorithm>

#include "base/text_decoding.h"
#include "console/console.h"
#include "desk/desk.h"
#include "desk/desk_drawing.h"
#include "desk/pull_down.h"
#include "desk/top_row_note.h"
#include "input/keyboard_clock.h"
#include "video/text_cells.h"

namespace iconbook {

std::u32string HoverNote(const std::string& program, const std::string& directory, int cells) {
  const std::u32string shown_program =
      program.find_first_not_of(" \t") == std::string::npos ? U"(no program)" : DecodeText(program);
  if (directory.empty()) return CutToCells(shown_program, cells);
  const std::u32string joint = U" in ";
  const std::u32string shown_directory = DecodeText(directory);
  const int joint_cells = TextCells(joint);
  if (TextCells(shown_program) + joint_cells + TextCells(shown_directory) <= cells)
    return shown_program + joint + shown_directory;
  // The program keeps at least half the room; the directory has what is left.
  const int program_cells =
      std::max(cells / 2 - joint_cells / 2, cells - joint_cells - TextCells(shown_directory));
  // For 40 cells and two 30-cell texts, program_cells is max(18, 6) = 18 and the directory gets 40
  // - 18 - 4 = 18. With a 10-cell directory the program gets 26.
  const std::u32string program_part = CutToCells(shown_program, program_cells);
  const int directory_cells = cells - TextCells(program_part) - joint_cells;
  return program_part + joint + CutStartToCells(shown_directory, directory_cells);
}

namespace {

// When the note of a rest that began at `since` is due, in the window's milliseconds: the one
// sum the wake-up asked for and the look at it both use, so the look at that moment sees it due.
double NoteDueMs(double since) {
  return (since + kHoverSeconds) * 1000.0;
}

}  // namespace

void FollowHover(Desk& desk, int x, int y, bool allowed) {
  Desk::Hover& hover = desk.hover;
  // A desk drawn since took the note away, and may show other icons.
  if (hover.generation != desk.desk_generation) hover = {0, desk.desk_generation, 0, false, false};
  const int icon = allowed && !PullDownOnScreen(desk) ? IconAt(desk, x, y) : 0;
  if (icon != hover.icon) {
    if (hover.shown) HideTopRowNote(desk);
    hover = {icon, desk.desk_generation, MonotonicSeconds(desk.console.input), false, false};
    if (icon != 0) desk.console.backend.WakeAt(NoteDueMs(hover.since));
    return;
  }
  if (icon == 0 || hover.shown || hover.spent) return;
  if (desk.console.backend.MonotonicMilliseconds() < NoteDueMs(hover.since)) return;
  const auto i = static_cast<std::size_t>(icon);
  ShowTopRowNote(
      desk, HoverNote(desk.page.IconProgram[i], desk.page.IconDirectory[i], TopRowNoteRoom(desk)));
  hover.shown = true;
}

void EndHover(Desk& desk) {
  Desk::Hover& hover = desk.hover;
  if (hover.shown) HideTopRowNote(desk);
  hover.shown = false;
  hover.spent = hover.icon != 0;
}

}  // namespace iconbook
