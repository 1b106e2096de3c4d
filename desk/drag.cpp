#include "desk/drag.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "console/console.h"
#include "desk/desk.h"
#include "desk/desk_drawing.h"
#include "input/close_request.h"
#include "input/keyboard_clock.h"
#include "input/pointer.h"
#include "pictures/picture.h"
#include "video/screen.h"
#include "video/screen_patch.h"

namespace iconbook {

namespace {

IconRectangle& Rect(Desk& desk, int i) {
  return desk.page.IconRect[static_cast<std::size_t>(i)];
}

Rectangle AreaOf(const Desk& desk, int i) {
  return desk.page.IconRect[static_cast<std::size_t>(i)].area();
}

void Exchange(Desk& desk, int a, int b) {
  const auto i = static_cast<std::size_t>(a);
  const auto j = static_cast<std::size_t>(b);
  std::swap(desk.page.IconRect[i], desk.page.IconRect[j]);
  std::swap(desk.page.IconPicture[i], desk.page.IconPicture[j]);
  std::swap(desk.page.IconProgram[i], desk.page.IconProgram[j]);
  std::swap(desk.page.IconDirectory[i], desk.page.IconDirectory[j]);
  std::swap(desk.page.IconExtra[i], desk.page.IconExtra[j]);
  std::swap(desk.page.IconBroken[i], desk.page.IconBroken[j]);
}

// Repairs the desk under the lifted icon once: the icons it overlapped are painted again, the
// lowest first, skipping one whose damaged part an icon painted after it covers wholly.
void RepairUnderLifted(Desk& desk, int x0, int y0, int width, int height) {
  std::vector<int> repaint;
  for (int m = 2; m <= desk.page.IconCount; ++m) {
    if (IconsOverlap(desk, 1, m) == 0) continue;
    const Rectangle cut = Intersection(AreaOf(desk, m), {x0, y0, x0 + width, y0 + height});
    const bool covered = std::any_of(repaint.begin(), repaint.end(),
                                     [&](int k) { return AreaOf(desk, k).Contains(cut); });
    if (!covered) repaint.push_back(m);
  }
  for (auto it = repaint.rbegin(); it != repaint.rend(); ++it) PaintIcon(desk, *it, 1);
}

}  // namespace

void PaintIcon(Desk& desk, int i, int mode) {
  if (mode == 0 || mode == 1) LoadIconPictureShown(desk, i);
  if (mode == 1 || mode == 2)
    PutImage(desk.console.screen, Rect(desk, i).x, Rect(desk, i).y, desk.console.IconImageBuffer,
             PutMode::Pset);
}

int IconsOverlap(const Desk& desk, int a, int b) {
  const Rectangle p = AreaOf(desk, a);
  const Rectangle q = AreaOf(desk, b);
  auto spans_meet = [](int a1, int a2, int b1, int b2) {
    return (a1 >= b1 && a1 <= b2) || (a2 >= b1 && a2 <= b2) || (b1 >= a1 && b2 <= a2);
  };
  return spans_meet(p.left, p.right, q.left, q.right) &&
                 spans_meet(p.top, p.bottom, q.top, q.bottom)
             ? 1
             : 0;
}

namespace {

// One drag: the lifted icon's size, where the pointer holds it, its place before the last
// move, the screen under it and its picture. Both are kept a byte a pixel, so each move is
// three copies of rows, for a picture of any size.
struct Drag {
  int x0, y0;
  int width, height;
  int grab_x, grab_y;
  int previous_x, previous_y;
  ScreenPatch under;
  ScreenPatch picture;
};

// The pressed icon becomes entry 1, on top of all others.
void BringToFront(Desk& desk, int pressed) {
  for (int k = pressed - 1; k >= 1; --k) Exchange(desk, k, k + 1);
}

Drag StartDrag(Desk& desk, const DragFrom& from) {
  const int px = from.icon != 0 ? from.x : PointerX(desk.console.input);
  const int py = from.icon != 0 ? from.y : PointerY(desk.console.input);
  const IconRectangle& r = Rect(desk, 1);
  return {r.x, r.y, r.width, r.height, px - r.x, py - r.y, r.x, r.y, {}, {}};
}

// Takes the icon off the desk: drawn again exclusively-or over itself.
void LiftIcon(Desk& desk, const Drag& drag) {
  TogglePointer(desk.console.input);
  PaintIcon(desk, 1, 0);
  PutImage(desk.console.screen, drag.x0, drag.y0, desk.console.IconImageBuffer, PutMode::Xor);
  TogglePointer(desk.console.input);
}

// Once lifted: the icons under it painted again, and the desk at its place kept.
void RepairAndKeepUnder(Desk& desk, Drag& drag) {
  TogglePointer(desk.console.input);
  RepairUnderLifted(desk, drag.x0, drag.y0, drag.width, drag.height);
  PaintIcon(desk, 1, 0);
  UnpackImage(desk.console.IconImageBuffer, drag.picture);
  CopyScreenArea(desk.console.screen, drag.x0, drag.y0, drag.x0 + drag.width, drag.y0 + drag.height,
                 drag.under);
  TogglePointer(desk.console.input);
}

// The icon's place for the pointer at (mx, my), below the menu bar and inside the screen. It
// rests against an edge while the pointer goes on, and follows it again as soon as it turns
// back, because the grab offset moves along.
struct Place {
  int x, y;
};

Place KeepOnDesk(Drag& drag, int mx, int my) {
  int nx = mx - drag.grab_x;
  int ny = my - drag.grab_y;
  if (nx > kScreenWidth - 1 - drag.width) {
    nx = kScreenWidth - 1 - drag.width;
    drag.grab_x = mx - nx;
  }
  if (ny > kScreenHeight - 1 - drag.height) {
    ny = kScreenHeight - 1 - drag.height;
    drag.grab_y = my - ny;
  }
  if (nx < 0) {
    nx = 0;
    drag.grab_x = mx;
  }
  if (ny < 18) {
    ny = 18;
    drag.grab_y = my - 18;
  }
  return {nx, ny};
}

// Moves the icon with the pointer, now at (mx, my): the desk put back at the old place, kept at
// the new one, and the icon drawn there.
void FollowPointer(Desk& desk, Drag& drag, int mx, int my) {
  desk.LastDragPoint = {static_cast<std::int16_t>(mx), static_cast<std::int16_t>(my)};
  const auto [nx, ny] = KeepOnDesk(drag, mx, my);
  TogglePointer(desk.console.input);
  PastePatch(desk.console.screen, drag.previous_x, drag.previous_y, drag.under);
  CopyScreenArea(desk.console.screen, nx, ny, nx + drag.width, ny + drag.height, drag.under);
  Rect(desk, 1).x = static_cast<std::int16_t>(nx);
  Rect(desk, 1).y = static_cast<std::int16_t>(ny);
  PastePatch(desk.console.screen, nx, ny, drag.picture);
  TogglePointer(desk.console.input);
}

void PutDown(Desk& desk) {
  TogglePointer(desk.console.input);
  PaintIcon(desk, 1, 1);
  TogglePointer(desk.console.input);
}

}  // namespace

namespace {

// Which way the pointer at (x, y) would turn the page during a drag: onto a flip button, or at
// the desk's left or right edge; 0 where it turns nothing, or where the book has no page that
// way.
int TurnZone(const Desk& desk, int x, int y) {
  int step = 0;
  if (y <= desk.FlipHeight && 223 <= x && x <= 223 + desk.FlipWidth) step = -1;
  if (y <= desk.FlipHeight && desk.FlipRightX <= x && x <= desk.FlipRightX + desk.FlipWidth)
    step = +1;
  if (y > desk.FlipHeight && x <= kDragEdgeWidth) step = -1;
  if (y > desk.FlipHeight && x >= kScreenWidth - 1 - kDragEdgeWidth) step = +1;
  const int page = desk.page.CurrentPage + step;
  return step != 0 && page >= 1 && page <= desk.page.PageCount ? step : 0;
}

// Follows the pointer until no button is down, or until it has rested in a turn zone for
// `dwell` seconds (never, without `may_turn`).
DragResult FollowUntilDownOrTurn(Desk& desk, Drag& drag, bool lifted, bool may_turn, double dwell) {
  int zone = 0;
  double zone_since = 0;
  for (;;) {
    // One look gives the place and the buttons together, and a release is seen at the place
    // where the button came up: moves after it (a busy machine reads the mouse late) are no
    // part of the drag.
    const PointerStatus status = desk.console.backend.ReadPointer();
    const int x = status.x;
    const int y = status.y;
    if (!lifted) {
      lifted = true;
      RepairAndKeepUnder(desk, drag);
    }
    // The first look may already show a move: the window system can hand over the press and
    // the moves after it together. The icon is put down where the button came up.
    if (x != desk.LastDragPoint.x || y != desk.LastDragPoint.y) FollowPointer(desk, drag, x, y);
    drag.previous_x = Rect(desk, 1).x;
    drag.previous_y = Rect(desk, 1).y;
    // Closing the launcher puts the icon down where it is.
    if (status.buttons == 0 || CloseRequested(desk.console.input)) break;
    if (may_turn) {
      const int now_zone = TurnZone(desk, x, y);
      const double now = MonotonicSeconds(desk.console.input);
      if (now_zone != zone) {
        zone = now_zone;
        zone_since = now;
      } else if (zone != 0 && now - zone_since >= dwell) {
        // Held there: the page turns with the icon still in the hand, not put down.
        return {zone, drag.grab_x, drag.grab_y};
      }
    }
  }
  PutDown(desk);
  return {0, drag.grab_x, drag.grab_y};
}

}  // namespace

DragResult DragIcon(Desk& desk, bool may_turn, DragFrom from) {
  BringToFront(desk, from.icon != 0 ? from.icon : IconUnderPointer(desk));
  Drag drag = StartDrag(desk, from);
  desk.LastDragPoint = {static_cast<std::int16_t>(drag.x0 + drag.grab_x),
                        static_cast<std::int16_t>(drag.y0 + drag.grab_y)};
  LiftIcon(desk, drag);
  return FollowUntilDownOrTurn(desk, drag, false, may_turn, kDragTurnSeconds);
}

DragResult CarryIcon(Desk& desk, int grab_x, int grab_y) {
  IconRectangle& r = Rect(desk, 1);
  Drag drag{r.x, r.y, r.width, r.height, grab_x, grab_y, r.x, r.y, {}, {}};
  const int px = PointerX(desk.console.input);
  const int py = PointerY(desk.console.input);
  desk.LastDragPoint = {static_cast<std::int16_t>(px), static_cast<std::int16_t>(py)};
  const auto [x, y] = KeepOnDesk(drag, px, py);
  r.x = static_cast<std::int16_t>(x);
  r.y = static_cast<std::int16_t>(y);
  drag.x0 = drag.previous_x = x;
  drag.y0 = drag.previous_y = y;
  // Drawn over the new page, the screen under it kept first.
  TogglePointer(desk.console.input);
  CopyScreenArea(desk.console.screen, x, y, x + drag.width, y + drag.height, drag.under);
  PaintIcon(desk, 1, 1);
  UnpackImage(desk.console.IconImageBuffer, drag.picture);
  TogglePointer(desk.console.input);
  return FollowUntilDownOrTurn(desk, drag, true, true, kDragTurnAgainSeconds);
}

}  // namespace iconbook
