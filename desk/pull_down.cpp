#include "desk/pull_down.h"

#include <algorithm>

#include "desk/desk_drawing.h"
#include "desk/desk_session.h"
#include "platform/pointer.h"
#include "platform/screen.h"
#include "platform/text_cells.h"

namespace iconbook {

namespace {

constexpr std::uint16_t kDotted = 21845;

// Inverts the inside of item j's row, leaving the separator line above it as it is. Done
// twice, it puts the row back.
void InvertItem(PlatformSession& s, int j) {
  const auto& r = s.PullDownRect;
  for (int y = 16 * j + 1; y <= 16 * j + 15; ++y)
    for (int x = r.left + 3; x <= r.right - 3; ++x)
      if (x >= 0 && x < kScreenWidth && y < kScreenHeight)
        SetPixel(s, x, y, 15 - s.screen.At(x, y));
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
  while (longest > 0 &&
         ImageBytes(PullDownWidth(longest), PullDownHeight(item_count)) > kDialogBufferWords * 2)
    --longest;
  return longest;
}

void DrawPullDown(DeskSession& s, int m) {
  const auto mi = static_cast<std::size_t>(m);
  const int n = s.MenuItemCount[mi];
  int longest = 0;
  for (int j = 1; j <= n; ++j)
    longest = std::max(longest, TextCells(s.MenuText[mi][static_cast<std::size_t>(j)]));
  const int p = 8 * s.MenuColumn[mi - 1];
  int left = p - 8;
  int right = p + 8 * longest + 8;
  // A pull-down that would reach past the right edge moves left by whole text cells.
  const int shift = right > kScreenWidth - 1 ? (right - (kScreenWidth - 1) + 7) / 8 * 8 : 0;
  left -= shift;
  right -= shift;
  auto& rect = s.PullDownRect;
  rect = {left, 12, right, 16 * n + 20};
  const int top = rect.top;
  const int bottom = rect.bottom;
  CaptureImage(s, left, top, right, bottom, s.DialogSaveBuffer);
  PutImage(s, left, top, s.DialogSaveBuffer, PutMode::Xor);
  s.DrawnMenu = static_cast<std::int16_t>(m);
  s.pull_down = {s.desk_generation, 0};
  for (int j = 1; j <= n; ++j) {
    SetTextCursor(s, j + 1, s.MenuColumn[mi - 1] + 1 - shift / 8);
    PrintText(s, s.MenuText[mi][static_cast<std::size_t>(j)], true);
  }
  for (int j = 2; j <= n; ++j) DrawLine(s, left, 16 * j, right, 16 * j, 8, kDotted);
  DrawBox(s, left, top, right, bottom);
  DrawBox(s, left + 2, top + 2, right - 2, bottom - 2);
  DrawLine(s, left + 1, top + 1, right - 1, top + 1, 7);
  DrawLine(s, left + 1, top + 1, left + 1, bottom - 1, 7);
  DrawLine(s, left + 1, bottom - 1, right - 1, bottom - 1, 8);
  DrawLine(s, right - 1, bottom - 1, right - 1, top + 1, 8);
  for (const auto& [x, y] : {std::pair{left, top}, {left, bottom}, {right, top}, {right, bottom}})
    SetPixel(s, x, y, 0);
  for (const auto& [x, y] : {std::pair{left + 1, top + 1},
                             {left + 1, bottom - 1},
                             {right - 1, top + 1},
                             {right - 1, bottom - 1}})
    SetPixel(s, x, y);
}

void ClosePullDown(DeskSession& s) {
  TogglePointer(s);
  PutImage(s, s.PullDownRect.left, s.PullDownRect.top, s.DialogSaveBuffer, PutMode::Pset);
  TogglePointer(s);
  s.OpenMenu = 0;
  s.pull_down = {};
}

bool PullDownOnScreen(const DeskSession& s) {
  return s.OpenMenu != 0 && s.pull_down.drawn_on_desk == s.desk_generation;
}

void HighlightItem(DeskSession& s, int j) {
  int& highlighted = s.pull_down.highlighted;
  if (!PullDownOnScreen(s) || j == highlighted) return;
  TogglePointer(s);
  if (highlighted != 0) InvertItem(s, highlighted);
  highlighted = j;
  if (highlighted != 0) InvertItem(s, highlighted);
  TogglePointer(s);
}

int HighlightedItem(const DeskSession& s) {
  return PullDownOnScreen(s) ? s.pull_down.highlighted : 0;
}

int TitleUnderPointer(PlatformSession& s) {
  for (int i = 1; i <= s.MenuCount; ++i)
    if (8 * s.MenuColumn[static_cast<std::size_t>(i)] > PointerX(s)) return i;
  return s.MenuCount;
}

int PointerInPullDown(PlatformSession& s) {
  const int x = PointerX(s);
  const int y = PointerY(s);
  return s.PullDownRect.StrictlyContains(x, y) ? 1 : 0;
}

std::string ItemUnderPointer(PlatformSession& s) {
  return s.MenuText[static_cast<std::size_t>(s.DrawnMenu)]
                   [static_cast<std::size_t>(ItemNumberUnderPointer(s))];
}

int ItemNumberUnderPointer(PlatformSession& s) {
  const int y = PointerY(s);
  for (int j = 1; j <= s.MenuItemCount[static_cast<std::size_t>(s.DrawnMenu)]; ++j)
    if (16 * j <= y && y < 16 * j + 16) return j;
  return 0;
}

}  // namespace iconbook
