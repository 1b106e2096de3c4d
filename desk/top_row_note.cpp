#include "desk/top_row_note.h"

#include <algorithm>
#include <string>

#include "base/text_decoding.h"
#include "desk/desk_drawing.h"
#include "desk/desk_session.h"
#include "host/user_dirs.h"
#include "input/pointer.h"
#include "platform/backend.h"
#include "video/screen.h"
#include "video/text_cells.h"

namespace iconbook {

namespace {

int LeftX(const SharedState& s) {
  return 8 * (FirstTitleColumn(s) - 1);
}

}  // namespace

int TopRowNoteRoom(const SharedState& s) {
  return kTextColumns - FirstTitleColumn(s) + 1;
}

bool ShownOnTopRow(const DeskSession& s, const DeskSession::TopRowCells& kept) {
  // A desk drawn since took the line away with the old screen.
  return kept.shown && kept.saved_generation == s.desk_generation;
}

void ShowOnTopRow(DeskSession& s, DeskSession::TopRowCells& kept, std::u32string_view shown) {
  const int length = TextCells(shown);
  const int column =
      std::max(FirstTitleColumn(s), std::min(60 - length / 2, kTextColumns + 1 - length));
  TogglePointer(s.input);
  if (!ShownOnTopRow(s, kept)) {
    CaptureImage(s.screen, LeftX(s), 0, kScreenWidth - 1, 15, kept.title_cells);
    kept.saved_generation = s.desk_generation;
  }
  FillBox(s.screen, LeftX(s), 0, kScreenWidth - 1, 15, 0);
  SetTextCursor(s.screen, 1, column);
  PrintCharacters(s.screen, shown, true);
  kept.shown = true;
  TogglePointer(s.input);
}

void HideFromTopRow(DeskSession& s, DeskSession::TopRowCells& kept) {
  if (ShownOnTopRow(s, kept)) {
    TogglePointer(s.input);
    PutImage(s.screen, LeftX(s), 0, kept.title_cells, PutMode::Pset);
    TogglePointer(s.input);
  }
  kept.shown = false;
  kept.saved_generation = -1;
}

bool TopRowNoteShown(const DeskSession& s) {
  return ShownOnTopRow(s, s.top_row_note);
}

std::u32string ScreenshotNote(const ScreenshotResult& result, int cells) {
  if (!result.failure.empty())
    return CutToCells(DecodeText("Screenshot not saved: " + result.failure), cells);
  std::string path = result.path;
  const std::string home = HomeDirectory();
  if (!home.empty() && home != "/" && path.rfind(home + "/", 0) == 0)
    path = "~" + path.substr(home.size());
  const std::u32string saved = U"Saved ";
  return saved + CutStartToCells(DecodeText(path), cells - TextCells(saved));
}

void ShowTopRowNote(DeskSession& s, std::u32string_view note) {
  ShowOnTopRow(s, s.top_row_note, CutToCells(note, TopRowNoteRoom(s)));
}

void HideTopRowNote(DeskSession& s) {
  HideFromTopRow(s, s.top_row_note);
}

}  // namespace iconbook
