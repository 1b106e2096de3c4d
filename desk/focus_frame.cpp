#include "desk/focus_frame.h"

#include <cstdint>
#include <vector>

#include "desk/desk_drawing.h"
#include "desk/desk_session.h"
#include "input/pointer.h"
#include "video/screen.h"

namespace iconbook {

namespace {

using SavedPixel = DeskSession::Focus::SavedPixel;

bool FrameOnScreen(const DeskSession& s) {
  return s.focus.icon != 0 && s.focus.generation == s.desk_generation;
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

void DrawFrame(DeskSession& s, int i) {
  // The frame lies just outside the icon's hit area.
  const Rectangle area = s.IconRect[static_cast<std::size_t>(i)].area();
  const int left = area.left - 1;
  const int top = area.top - 1;
  const int right = area.right + 1;
  const int bottom = area.bottom + 1;
  s.focus.under.clear();
  ForEachOutlinePixel(left, top, right, bottom, [&s](int x, int y) {
    if (OnDesk(x, y)) s.focus.under.push_back({x, y, s.screen.At(x, y)});
  });
  // Dots on every other pixel of a checkerboard, so the corners and all four sides match.
  for (const SavedPixel& p : s.focus.under)
    if ((p.x + p.y) % 2 == 0) SetPixel(s.screen, p.x, p.y, 15);
}

void EraseFrame(DeskSession& s) {
  for (const SavedPixel& p : s.focus.under) SetPixel(s.screen, p.x, p.y, p.attribute);
  s.focus.under.clear();
}

}  // namespace

void FocusIcon(DeskSession& s, int i) {
  TogglePointer(s.input);
  if (FrameOnScreen(s)) EraseFrame(s);
  s.focus.icon = i;
  s.focus.generation = s.desk_generation;
  DrawFrame(s, i);
  TogglePointer(s.input);
}

void ClearFocus(DeskSession& s) {
  if (FrameOnScreen(s)) {
    TogglePointer(s.input);
    EraseFrame(s);
    TogglePointer(s.input);
  }
  s.focus = {};
}

int FocusedIcon(const DeskSession& s) {
  return FrameOnScreen(s) ? s.focus.icon : 0;
}

}  // namespace iconbook
