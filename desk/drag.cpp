#include "desk/drag.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "desk/desk_drawing.h"
#include "desk/desk_session.h"
#include "platform/close_request.h"
#include "platform/picture.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace iconbook {

namespace {

IconRectangle& Rect(SharedState& s, int i) {
  return s.IconRect[static_cast<std::size_t>(i)];
}

Rectangle AreaOf(const SharedState& s, int i) {
  return s.IconRect[static_cast<std::size_t>(i)].area();
}

void Exchange(SharedState& s, int a, int b) {
  const auto i = static_cast<std::size_t>(a);
  const auto j = static_cast<std::size_t>(b);
  std::swap(s.IconRect[i], s.IconRect[j]);
  std::swap(s.IconPicture[i], s.IconPicture[j]);
  std::swap(s.IconProgram[i], s.IconProgram[j]);
  std::swap(s.IconDirectory[i], s.IconDirectory[j]);
  std::swap(s.IconExtra[i], s.IconExtra[j]);
  std::swap(s.IconBroken[i], s.IconBroken[j]);
}

// The screen under a picture as large as an icon buffer holds (W + 1 by H + 1 pixels) may
// not fit DragSaveBuffer; such a drag saves into a buffer of its own size instead, so it still
// moves correctly and nothing is written past a buffer.
ImageBuffer& SaveBufferFor(DeskSession& s, int width, int height) {
  const std::size_t bytes = ImageBytes(width + 1, height + 1);
  if (bytes <= s.DragSaveBuffer.capacity_bytes()) return s.DragSaveBuffer;
  if (s.large_drag_save.capacity_bytes() < bytes)
    s.large_drag_save = ImageBuffer("the drag's save buffer", (bytes + 1) / 2);
  return s.large_drag_save;
}

// Repairs the desk under the lifted icon once: the icons it overlapped are painted again, the
// lowest first, skipping one whose damaged part an icon painted after it covers wholly.
void RepairUnderLifted(PlatformSession& s, int x0, int y0, int width, int height) {
  std::vector<int> repaint;
  for (int m = 2; m <= s.IconCount; ++m) {
    if (IconsOverlap(s, 1, m) == 0) continue;
    const Rectangle cut = Intersection(AreaOf(s, m), {x0, y0, x0 + width, y0 + height});
    const bool covered = std::any_of(repaint.begin(), repaint.end(),
                                     [&](int k) { return AreaOf(s, k).Contains(cut); });
    if (!covered) repaint.push_back(m);
  }
  for (auto it = repaint.rbegin(); it != repaint.rend(); ++it) PaintIcon(s, *it, 1);
}

}  // namespace

void PaintIcon(PlatformSession& s, int i, int mode) {
  if (mode == 0 || mode == 1) LoadIconPictureShown(s, i);
  if (mode == 1 || mode == 2)
    PutImage(s, Rect(s, i).x, Rect(s, i).y, s.IconImageBuffer, PutMode::Pset);
}

int IconsOverlap(const SharedState& s, int a, int b) {
  const Rectangle p = AreaOf(s, a);
  const Rectangle q = AreaOf(s, b);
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
// move, and the screen under it.
struct Drag {
  int x0, y0;
  int width, height;
  int grab_x, grab_y;
  int previous_x, previous_y;
  ImageBuffer* save;
};

// The pressed icon becomes entry 1, on top of all others.
void BringToFront(SharedState& s, int pressed) {
  for (int k = pressed - 1; k >= 1; --k) Exchange(s, k, k + 1);
}

Drag StartDrag(DeskSession& s) {
  const int px = PointerX(s);
  const int py = PointerY(s);
  const IconRectangle& r = Rect(s, 1);
  return {r.x,      r.y,      r.width,
          r.height, px - r.x, py - r.y,
          r.x,      r.y,      &SaveBufferFor(s, r.width, r.height)};
}

// Takes the icon off the desk: drawn again exclusively-or over itself.
void LiftIcon(PlatformSession& s, const Drag& drag) {
  TogglePointer(s);
  PaintIcon(s, 1, 0);
  PutImage(s, drag.x0, drag.y0, s.IconImageBuffer, PutMode::Xor);
  TogglePointer(s);
}

// Once lifted: the icons under it painted again, and the desk at its place kept.
void RepairAndKeepUnder(PlatformSession& s, const Drag& drag) {
  TogglePointer(s);
  RepairUnderLifted(s, drag.x0, drag.y0, drag.width, drag.height);
  PaintIcon(s, 1, 0);
  CaptureImage(s, drag.x0, drag.y0, drag.x0 + drag.width, drag.y0 + drag.height, *drag.save);
  TogglePointer(s);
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
void FollowPointer(PlatformSession& s, Drag& drag, int mx, int my) {
  s.LastDragPoint = {static_cast<std::int16_t>(mx), static_cast<std::int16_t>(my)};
  const auto [nx, ny] = KeepOnDesk(drag, mx, my);
  TogglePointer(s);
  PutImage(s, drag.previous_x, drag.previous_y, *drag.save, PutMode::Pset);
  CaptureImage(s, nx, ny, nx + drag.width, ny + drag.height, *drag.save);
  Rect(s, 1).x = static_cast<std::int16_t>(nx);
  Rect(s, 1).y = static_cast<std::int16_t>(ny);
  PaintIcon(s, 1, 2);
  TogglePointer(s);
}

void PutDown(PlatformSession& s) {
  TogglePointer(s);
  PaintIcon(s, 1, 1);
  TogglePointer(s);
}

}  // namespace

void DragIcon(DeskSession& s) {
  BringToFront(s, IconUnderPointer(s));
  Drag drag = StartDrag(s);
  LiftIcon(s, drag);
  bool lifted = false;
  for (;;) {
    // One look gives the place and the buttons together: a move that came with the release or
    // after it (a busy machine reads the mouse late) is no part of the drag.
    const PointerStatus now = s.backend.ReadPointer();
    if (!lifted) {
      lifted = true;
      RepairAndKeepUnder(s, drag);
    } else if (now.buttons != 0 && (now.x != s.LastDragPoint.x || now.y != s.LastDragPoint.y)) {
      FollowPointer(s, drag, now.x, now.y);
    }
    drag.previous_x = Rect(s, 1).x;
    drag.previous_y = Rect(s, 1).y;
    // Closing the launcher puts the icon down where it is.
    if (now.buttons == 0 || CloseRequested(s)) break;
  }
  PutDown(s);
}

}  // namespace iconbook
