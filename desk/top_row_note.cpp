/*
 * Puts a line of text over the title's part of the top row and later restores what was there. Each
 * kind of line brings its own TopRowCells, so the find line and the note keep separate copies. The
 * desk's generation tells whether a copy still belongs to the screen; a stale one is never painted
 * back.
 */
#include "desk/top_row_note.h"

#include <algorithm>
#include <string>

#include "base/text_decoding.h"
#include "console/console.h"
#include "desk/desk.h"
#include "desk/desk_drawing.h"
#include "host/user_dirs.h"
#include "input/pointer.h"
#include "platform/backend.h"
#include "video/screen.h"
#include "video/text_cells.h"

namespace iconbook {

namespace {

int LeftX(const Desk& desk) {
  return 8 * (FirstTitleColumn(desk) - 1);
}

}  // namespace

int TopRowNoteRoom(const Desk& desk) {
  // Columns count from 1, so the first title column is itself free: 41 of 80 leaves 40 cells.
  return kTextColumns - FirstTitleColumn(desk) + 1;
}

bool ShownOnTopRow(const Desk& desk, const Desk::TopRowCells& kept) {
  // A desk drawn since took the line away with the old screen.
  return kept.shown && kept.saved_generation == desk.desk_generation;
}

void ShowOnTopRow(Desk& desk, Desk::TopRowCells& kept, std::u32string_view shown) {
  const int length = TextCells(shown);
  const int column =
      std::max(FirstTitleColumn(desk), std::min(60 - length / 2, kTextColumns + 1 - length));
  TogglePointer(desk.console.input);
  // A line that replaces its own earlier text must not capture again, or that text would be kept
  // as the title.
  if (!ShownOnTopRow(desk, kept)) {
    CaptureImage(desk.console.screen, LeftX(desk), 0, kScreenWidth - 1, 15, kept.title_cells);
    kept.saved_generation = desk.desk_generation;
  }
  FillBox(desk.console.screen, LeftX(desk), 0, kScreenWidth - 1, 15, 0);
  SetTextCursor(desk.console.screen, 1, column);
  PrintCharacters(desk.console.screen, shown, true);
  kept.shown = true;
  TogglePointer(desk.console.input);
}

void HideFromTopRow(Desk& desk, Desk::TopRowCells& kept) {
  if (ShownOnTopRow(desk, kept)) {
    TogglePointer(desk.console.input);
    PutImage(desk.console.screen, LeftX(desk), 0, kept.title_cells, PutMode::Pset);
    TogglePointer(desk.console.input);
  }
  kept.shown = false;
  kept.saved_generation = -1;
}

std::u32string ScreenshotNote(const ScreenshotResult& result, int cells) {
  if (!result.failure.empty())
    return CutToCells(DecodeText("Screenshot not saved: " + result.failure), cells);
  std::string path = result.path;
  const std::string home = HomeDirectory();
  // The slash after the home directory keeps /home/u from matching /home/user2/a.png.
  if (!home.empty() && home != "/" && path.rfind(home + "/", 0) == 0)
    path = "~" + path.substr(home.size());
  const std::u32string saved = U"Saved ";
  // The path loses its start, so the file name stays readable; "Saved " takes 6 cells, leaving 34
  // of 40.
  return saved + CutStartToCells(DecodeText(path), cells - TextCells(saved));
}

void ShowTopRowNote(Desk& desk, std::u32string_view note) {
  ShowOnTopRow(desk, desk.top_row_note, CutToCells(note, TopRowNoteRoom(desk)));
}

void HideTopRowNote(Desk& desk) {
  HideFromTopRow(desk, desk.top_row_note);
}

}  // namespace iconbook
