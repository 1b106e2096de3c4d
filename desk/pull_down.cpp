/*
 * Draws one pull-down at a time over a saved copy of the screen, and answers which item the
 * pointer or keyboard is on. DrawPullDown records the menu, its rectangle and the desk's
 * generation, which the other functions read. It does not set OpenMenu: while that is 0 the
 * pull-down counts as not on the screen, and HighlightItem does nothing. DialogSaveBuffer must
 * stay untouched from DrawPullDown to ClosePullDown, which puts the screen back from it.
 */
#include "desk/pull_down.h"

#include <algorithm>

#include "console/console.h"
#include "desk/desk.h"
#include "desk/desk_drawing.h"
#include "input/pointer.h"
#include "video/screen.h"
#include "video/text_cells.h"

namespace iconbook {

namespace {

// Every other bit of the 16 is set, so every other pixel of a line is drawn.
constexpr std::uint16_t kDotted = 21845;

// Inverts the inside of item j's row, leaving the separator line above it as it is. Done
// twice, it puts the row back.
void InvertItem(Desk& desk, int j) {
  // Item 2 covers y 33 to 47, as its separator lies at 32. The 3 pixels left out at each side keep
  // the double border, and 15 minus the attribute undoes itself.
  const auto& r = desk.PullDownRect;
  for (int y = 16 * j + 1; y <= 16 * j + 15; ++y)
    for (int x = r.left + 3; x <= r.right - 3; ++x)
      if (x >= 0 && x < kScreenWidth && y < kScreenHeight)
        SetPixel(desk.console.screen, x, y, 15 - desk.console.screen.At(x, y));
}

// The pull-down's rectangle, corners included: 8 pixels either side of the longest item, from
// y 12 to 16 below the last item's row.
int PullDownWidth(int longest) {
  // Both border columns count: 8 pixels on each side of the text and one more, so 10 characters
  // make 97.
  return 8 * longest + 17;
}
// Three items reach from y 12 to 68, which is 57 rows with both ends.
int PullDownHeight(int item_count) {
  return 16 * item_count + 9;
}

}  // namespace

int WidestPullDownItem(int item_count) {
  // Starts at the widest item the screen can take and narrows it until the saved image fits the
  // buffer, whose size is counted in words of two bytes.
  int longest = (kScreenWidth - 17) / 8;
  while (longest > 0 &&
         ImageBytes(PullDownWidth(longest), PullDownHeight(item_count)) > kDialogBufferWords * 2)
    --longest;
  return longest;
}

void DrawPullDown(Desk& desk, int m) {
  const auto mi = static_cast<std::size_t>(m);
  const int n = desk.MenuItemCount[mi];
  int longest = 0;
  for (int j = 1; j <= n; ++j)
    longest = std::max(longest, TextCells(desk.MenuText[mi][static_cast<std::size_t>(j)]));
  // MenuColumn counts from 0 and menus from 1, so menu m starts at entry m - 1; m must be at least
  // 1.
  const int p = 8 * desk.MenuColumn[mi - 1];
  int left = p - 8;
  int right = p + 8 * longest + 8;
  // A pull-down that would reach past the right edge moves left by whole text cells.
  const int shift = right > kScreenWidth - 1 ? (right - (kScreenWidth - 1) + 7) / 8 * 8 : 0;
  // A right edge 10 pixels too far gives a shift of 16. Whole cells are needed because the items
  // are printed at text columns, which move by shift / 8.
  left -= shift;
  right -= shift;
  auto& rect = desk.PullDownRect;
  rect = {left, 12, right, 16 * n + 20};
  const int top = rect.top;
  const int bottom = rect.bottom;
  CaptureImage(desk.console.screen, left, top, right, bottom, desk.console.DialogSaveBuffer);
  // The saved picture xored over itself clears the rectangle to 0, so the capture has to come
  // first.
  PutImage(desk.console.screen, left, top, desk.console.DialogSaveBuffer, PutMode::Xor);
  desk.DrawnMenu = static_cast<std::int16_t>(m);
  desk.pull_down = {desk.desk_generation, 0};
  for (int j = 1; j <= n; ++j) {
    // Text rows count from 1, so row j + 1 starts at y 16 * j, the same row ItemNumberUnderPointer
    // tests.
    SetTextCursor(desk.console.screen, j + 1, desk.MenuColumn[mi - 1] + 1 - shift / 8);
    PrintText(desk.console.screen, desk.MenuText[mi][static_cast<std::size_t>(j)], true);
  }
  for (int j = 2; j <= n; ++j)
    DrawLine(desk.console.screen, left, 16 * j, right, 16 * j, 8, kDotted);
  DrawBox(desk.console.screen, left, top, right, bottom);
  DrawBox(desk.console.screen, left + 2, top + 2, right - 2, bottom - 2);
  DrawLine(desk.console.screen, left + 1, top + 1, right - 1, top + 1, 7);
  DrawLine(desk.console.screen, left + 1, top + 1, left + 1, bottom - 1, 7);
  DrawLine(desk.console.screen, left + 1, bottom - 1, right - 1, bottom - 1, 8);
  DrawLine(desk.console.screen, right - 1, bottom - 1, right - 1, top + 1, 8);
  for (const auto& [x, y] : {std::pair{left, top}, {left, bottom}, {right, top}, {right, bottom}})
    SetPixel(desk.console.screen, x, y, 0);
  for (const auto& [x, y] : {std::pair{left + 1, top + 1},
                             {left + 1, bottom - 1},
                             {right - 1, top + 1},
                             {right - 1, bottom - 1}})
    SetPixel(desk.console.screen, x, y);
}

void ClosePullDown(Desk& desk) {
  TogglePointer(desk.console.input);
  // The whole rectangle is overwritten, so a highlighted item need not be inverted back first.
  PutImage(desk.console.screen, desk.PullDownRect.left, desk.PullDownRect.top,
           desk.console.DialogSaveBuffer, PutMode::Pset);
  TogglePointer(desk.console.input);
  desk.OpenMenu = 0;
  desk.pull_down = {};
  // The press that chose an item or closed the menu is no click on what lies under it.
  ForgetPresses(desk.console.input);
}

bool PullDownOnScreen(const Desk& desk) {
  return desk.OpenMenu != 0 && desk.pull_down.drawn_on_desk == desk.desk_generation;
}

void HighlightItem(Desk& desk, int j) {
  int& highlighted = desk.pull_down.highlighted;
  if (!PullDownOnScreen(desk) || j == highlighted) return;
  TogglePointer(desk.console.input);
  if (highlighted != 0) InvertItem(desk, highlighted);
  highlighted = j;
  if (highlighted != 0) InvertItem(desk, highlighted);
  TogglePointer(desk.console.input);
}

int HighlightedItem(const Desk& desk) {
  return PullDownOnScreen(desk) ? desk.pull_down.highlighted : 0;
}

int TitleUnderPointer(Desk& desk) {
  // Entry i is where title i + 1 starts, so the gap after a title belongs to it, and an x left of
  // the first title gives menu 1.
  for (int i = 1; i <= desk.MenuCount; ++i)
    if (8 * desk.MenuColumn[static_cast<std::size_t>(i)] > PointerX(desk.console.input)) return i;
  return desk.MenuCount;
}

int PointerInPullDown(Desk& desk) {
  const int x = PointerX(desk.console.input);
  const int y = PointerY(desk.console.input);
  return desk.PullDownRect.StrictlyContains(x, y) ? 1 : 0;
}

std::string ItemUnderPointer(Desk& desk) {
  return desk.MenuText[static_cast<std::size_t>(desk.DrawnMenu)]
                      [static_cast<std::size_t>(ItemNumberUnderPointer(desk))];
}

int ItemNumberUnderPointer(Desk& desk) {
  const int y = PointerY(desk.console.input);
  // Looks at y alone: 16 to 31 is item 1, while 12 to 15, the strip above it, gives 0.
  for (int j = 1; j <= desk.MenuItemCount[static_cast<std::size_t>(desk.DrawnMenu)]; ++j)
    if (16 * j <= y && y < 16 * j + 16) return j;
  return 0;
}

}  // namespace iconbook
