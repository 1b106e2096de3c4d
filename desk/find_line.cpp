#include "desk/find_line.h"

#include <algorithm>

#include "desk/desk_drawing.h"
#include "desk/desk_session.h"
#include "platform/pointer.h"
#include "platform/screen.h"
#include "platform/text_cells.h"

namespace iconbook {

namespace {

int LeftX(const SharedState& s) {
  return 8 * (FirstTitleColumn(s) - 1);
}

// The title's cells were kept on the desk now shown.
bool OnThisDesk(const DeskSession& s) {
  return s.find_line.saved_generation == s.desk_generation;
}

}  // namespace

int FindLineRoom(const SharedState& s) {
  return kTextColumns - FirstTitleColumn(s) + 1;
}

void ShowFindLine(DeskSession& s, const std::string& line) {
  const int length = TextCells(line);
  const int column =
      std::max(FirstTitleColumn(s), std::min(60 - length / 2, kTextColumns + 1 - length));
  TogglePointer(s);
  if (!OnThisDesk(s)) {
    CaptureImage(s, LeftX(s), 0, kScreenWidth - 1, 15, s.find_line.title_cells);
    s.find_line.saved_generation = s.desk_generation;
  }
  FillBox(s, LeftX(s), 0, kScreenWidth - 1, 15, 0);
  SetTextCursor(s, 1, column);
  PrintText(s, line, true);
  s.find_line.shown = true;
  TogglePointer(s);
}

void HideFindLine(DeskSession& s) {
  if (s.find_line.shown && OnThisDesk(s)) {
    TogglePointer(s);
    PutImage(s, LeftX(s), 0, s.find_line.title_cells, PutMode::Pset);
    TogglePointer(s);
  }
  s.find_line.shown = false;
  s.find_line.saved_generation = -1;
}

}  // namespace iconbook
