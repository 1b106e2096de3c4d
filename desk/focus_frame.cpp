#include "desk/focus_frame.h"

#include <cstdint>
#include <vector>

#include "base/state.h"
#include "desk/desk_drawing.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace iconbook {

namespace {

struct SavedPixel {
  int x, y;
  std::uint8_t attribute;
};

struct Focus {
  int icon = 0;
  int generation = -1;
  std::vector<SavedPixel> under;  // the frame's pixels as they were before it was drawn
} focus;

bool FrameOnScreen() {
  return focus.icon != 0 && focus.generation == DeskGeneration();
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

void DrawFrame(int i) {
  // The frame lies just outside the icon's hit area.
  const Rectangle area = state.IconRect[static_cast<std::size_t>(i)].area();
  const int left = area.left - 1;
  const int top = area.top - 1;
  const int right = area.right + 1;
  const int bottom = area.bottom + 1;
  focus.under.clear();
  ForEachOutlinePixel(left, top, right, bottom, [](int x, int y) {
    if (OnDesk(x, y)) focus.under.push_back({x, y, Screen().At(x, y)});
  });
  // Dots on every other pixel of a checkerboard, so the corners and all four sides match.
  for (const SavedPixel& p : focus.under)
    if ((p.x + p.y) % 2 == 0) SetPixel(p.x, p.y, 15);
}

void EraseFrame() {
  for (const SavedPixel& p : focus.under) SetPixel(p.x, p.y, p.attribute);
  focus.under.clear();
}

}  // namespace

void FocusIcon(int i) {
  TogglePointer();
  if (FrameOnScreen()) EraseFrame();
  focus.icon = i;
  focus.generation = DeskGeneration();
  DrawFrame(i);
  TogglePointer();
}

void ClearFocus() {
  if (FrameOnScreen()) {
    TogglePointer();
    EraseFrame();
    TogglePointer();
  }
  focus = {};
}

void ForgetFocus() {
  focus = Focus{};
}

int FocusedIcon() {
  return FrameOnScreen() ? focus.icon : 0;
}

}  // namespace iconbook
