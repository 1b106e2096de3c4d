#include "desk/pull_down.h"

#include <algorithm>

#include "base/state.h"
#include "desk/desk_drawing.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace iconbook {

namespace {

constexpr std::uint16_t kDotted = 21845;

// The desk the pull-down was drawn on (-1 when closed) and its marked item.
int drawn_on_desk = -1;
int highlighted = 0;

// Inverts the inside of item j's row, leaving the separator line above it as it is. Done
// twice, it puts the row back.
void InvertItem(int j) {
  const auto& r = state.PullDownRect;
  for (int y = 16 * j + 1; y <= 16 * j + 15; ++y)
    for (int x = r.left + 3; x <= r.right - 3; ++x)
      if (x >= 0 && x < kScreenWidth && y < kScreenHeight) SetPixel(x, y, 15 - Screen().At(x, y));
}

// The pull-down's rectangle, corners included: 8 pixels either side of the longest item, from
// y 12 to 16 below the last item's row.
int PullDownWidth(int longest) {
  return 8 * longest + 17;
}
int PullDownHeight(int item_count) {
  return 16 * item_count + 9;
}

}  // namespace

int WidestPullDownItem(int item_count) {
  int longest = (kScreenWidth - 17) / 8;
  while (longest > 0 && ImageBytes(PullDownWidth(longest), PullDownHeight(item_count)) >
                            state.DialogSaveBuffer.capacity_bytes())
    --longest;
  return longest;
}

void DrawPullDown(int m) {
  const auto mi = static_cast<std::size_t>(m);
  const int n = state.MenuItemCount[mi];
  int longest = 0;
  for (int j = 1; j <= n; ++j)
    longest =
        std::max(longest, static_cast<int>(state.MenuText[mi][static_cast<std::size_t>(j)].size()));
  const int p = 8 * state.MenuColumn[mi - 1];
  int left = p - 8;
  int right = p + 8 * longest + 8;
  // A pull-down that would reach past the right edge moves left by whole text cells.
  const int shift = right > kScreenWidth - 1 ? (right - (kScreenWidth - 1) + 7) / 8 * 8 : 0;
  left -= shift;
  right -= shift;
  auto& rect = state.PullDownRect;
  rect = {left, 12, right, 16 * n + 20};
  const int top = rect.top;
  const int bottom = rect.bottom;
  CaptureImage(left, top, right, bottom, state.DialogSaveBuffer);
  PutImage(left, top, state.DialogSaveBuffer, PutMode::Xor);
  state.DrawnMenu = static_cast<std::int16_t>(m);
  drawn_on_desk = DeskGeneration();
  highlighted = 0;
  for (int j = 1; j <= n; ++j) {
    SetTextCursor(j + 1, state.MenuColumn[mi - 1] + 1 - shift / 8);
    PrintText(state.MenuText[mi][static_cast<std::size_t>(j)], true);
  }
  for (int j = 2; j <= n; ++j) DrawLine(left, 16 * j, right, 16 * j, 8, kDotted);
  DrawBox(left, top, right, bottom);
  DrawBox(left + 2, top + 2, right - 2, bottom - 2);
  DrawLine(left + 1, top + 1, right - 1, top + 1, 7);
  DrawLine(left + 1, top + 1, left + 1, bottom - 1, 7);
  DrawLine(left + 1, bottom - 1, right - 1, bottom - 1, 8);
  DrawLine(right - 1, bottom - 1, right - 1, top + 1, 8);
  for (const auto& [x, y] : {std::pair{left, top}, {left, bottom}, {right, top}, {right, bottom}})
    SetPixel(x, y, 0);
  for (const auto& [x, y] : {std::pair{left + 1, top + 1},
                             {left + 1, bottom - 1},
                             {right - 1, top + 1},
                             {right - 1, bottom - 1}})
    SetPixel(x, y);
}

void ClosePullDown() {
  TogglePointer();
  PutImage(state.PullDownRect.left, state.PullDownRect.top, state.DialogSaveBuffer, PutMode::Pset);
  TogglePointer();
  state.OpenMenu = 0;
  drawn_on_desk = -1;
  highlighted = 0;
}

void ForgetPullDown() {
  drawn_on_desk = -1;
  highlighted = 0;
}

bool PullDownOnScreen() {
  return state.OpenMenu != 0 && drawn_on_desk == DeskGeneration();
}

void HighlightItem(int j) {
  if (!PullDownOnScreen() || j == highlighted) return;
  TogglePointer();
  if (highlighted != 0) InvertItem(highlighted);
  highlighted = j;
  if (highlighted != 0) InvertItem(highlighted);
  TogglePointer();
}

int HighlightedItem() {
  return PullDownOnScreen() ? highlighted : 0;
}

int TitleUnderPointer() {
  for (int i = 1; i <= state.MenuCount; ++i)
    if (8 * state.MenuColumn[static_cast<std::size_t>(i)] > PointerX()) return i;
  return state.MenuCount;
}

int PointerInPullDown() {
  const int x = PointerX();
  const int y = PointerY();
  return state.PullDownRect.StrictlyContains(x, y) ? 1 : 0;
}

std::string ItemUnderPointer() {
  const int y = PointerY();
  const auto m = static_cast<std::size_t>(state.DrawnMenu);
  for (int j = 1; j <= state.MenuItemCount[m]; ++j)
    if (16 * j <= y && y < 16 * j + 16) return state.MenuText[m][static_cast<std::size_t>(j)];
  return state.MenuText[m][0];
}

}  // namespace iconbook
