#include "desk/find_line.h"

#include <algorithm>

#include "base/state.h"
#include "desk/desk_drawing.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace iconbook {

namespace {

// The top row's cells from the line's first column to the screen's right edge, as they were.
ImageBuffer title_cells("the page title's cells", ImageBytes(kScreenWidth, 16) / 2 + 1);
int saved_generation = -1;
bool shown = false;

int LeftX() {
  return 8 * (FirstTitleColumn() - 1);
}

bool OnThisDesk() {
  return saved_generation == DeskGeneration();
}

}  // namespace

int FindLineRoom() {
  return kTextColumns - FirstTitleColumn() + 1;
}

void ShowFindLine(const std::string& line) {
  const int length = static_cast<int>(line.size());
  const int column =
      std::max(FirstTitleColumn(), std::min(60 - length / 2, kTextColumns + 1 - length));
  TogglePointer();
  if (!OnThisDesk()) {
    CaptureImage(LeftX(), 0, kScreenWidth - 1, 15, title_cells);
    saved_generation = DeskGeneration();
  }
  FillBox(LeftX(), 0, kScreenWidth - 1, 15, 0);
  SetTextCursor(1, column);
  PrintText(line, true);
  shown = true;
  TogglePointer();
}

void ForgetFindLine() {
  title_cells.Clear();
  saved_generation = -1;
  shown = false;
}

void HideFindLine() {
  if (shown && OnThisDesk()) {
    TogglePointer();
    PutImage(LeftX(), 0, title_cells, PutMode::Pset);
    TogglePointer();
  }
  shown = false;
  saved_generation = -1;
}

}  // namespace iconbook
