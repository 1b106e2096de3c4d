#include "desk/focus_frame.h"

#include <cstdint>
#include <vector>

#include "console/console.h"
#include "desk/desk.h"
#include "desk/desk_drawing.h"
#include "input/pointer.h"
#include "video/screen.h"

namespace iconbook {

namespace {

using SavedPixel = Desk::Focus::SavedPixel;

bool FrameOnScreen(const Desk& desk) {
  return desk.focus.icon != 0 && desk.focus.generation == desk.desk_generation;
}

// Every pixel of the rectangle's outline, each once.
template <typename Visit>
void ForEachOutlinePixel(int left, int top, int right, int bottom, Visit visit) {
  for (int x = left; x <= right; ++x) {
    visit(x, top);
    if (bottom != top) visit(x, bottom);
  }
  for (int y = top + 1; y < bottom; ++y) {
    visit(left, y);
    if (right != left) visit(right, y);
  }
}

// Below the line under the top row: the frame of an icon placed that high never touches the
// menu bar, the title or the find line, which are drawn and put back on their own.
bool OnDesk(int x, int y) {
  return x >= 0 && x < kScreenWidth && y > 16 && y < kScreenHeight;
}

void DrawFrame(Desk& desk, int i) {
  // The frame lies just outside the icon's hit area.
  const Rectangle area = desk.page.IconRect[static_cast<std::size_t>(i)].area();
  const int left = area.left - 1;
  const int top = area.top - 1;
  const int right = area.right + 1;
  const int bottom = area.bottom + 1;
  desk.focus.under.clear();
  ForEachOutlinePixel(left, top, right, bottom, [&desk](int x, int y) {
    if (OnDesk(x, y)) desk.focus.under.push_back({x, y, desk.console.screen.At(x, y)});
  });
  // Dots on every other pixel of a checkerboard, so the corners and all four sides match.
  for (const SavedPixel& p : desk.focus.under)
    if ((p.x + p.y) % 2 == 0) SetPixel(desk.console.screen, p.x, p.y, 15);
}

void EraseFrame(Desk& desk) {
  for (const SavedPixel& p : desk.focus.under) SetPixel(desk.console.screen, p.x, p.y, p.attribute);
  desk.focus.under.clear();
}

}  // namespace

void FocusIcon(Desk& desk, int i) {
  TogglePointer(desk.console.input);
  if (FrameOnScreen(desk)) EraseFrame(desk);
  desk.focus.icon = i;
  desk.focus.generation = desk.desk_generation;
  DrawFrame(desk, i);
  TogglePointer(desk.console.input);
}

void ClearFocus(Desk& desk) {
  if (FrameOnScreen(desk)) {
    TogglePointer(desk.console.input);
    EraseFrame(desk);
    TogglePointer(desk.console.input);
  }
  desk.focus = {};
}

int FocusedIcon(const Desk& desk) {
  return FrameOnScreen(desk) ? desk.focus.icon : 0;
}

}  // namespace iconbook
