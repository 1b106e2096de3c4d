#include "desk/drag.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/state.h"
#include "desk/desk_drawing.h"
#include "platform/close_request.h"
#include "platform/picture.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace iconbook {

namespace {

IconRectangle& Rect(int i) {
  return state.IconRect[static_cast<std::size_t>(i)];
}

Rectangle AreaOf(int i) {
  return Rect(i).area();
}

void Exchange(int a, int b) {
  const auto i = static_cast<std::size_t>(a);
  const auto j = static_cast<std::size_t>(b);
  std::swap(state.IconRect[i], state.IconRect[j]);
  std::swap(state.IconPicture[i], state.IconPicture[j]);
  std::swap(state.IconProgram[i], state.IconProgram[j]);
  std::swap(state.IconDirectory[i], state.IconDirectory[j]);
}

// The screen under a picture as large as an icon buffer holds (W + 1 by H + 1 pixels) may
// not fit DragSaveBuffer; such a drag saves into a buffer of its own size instead, so it still
// moves correctly and nothing is written past a buffer.
ImageBuffer large_save_buffer("the drag's save buffer", 0);

ImageBuffer& SaveBufferFor(int width, int height) {
  const std::size_t bytes = ImageBytes(width + 1, height + 1);
  if (bytes <= state.DragSaveBuffer.capacity_bytes()) return state.DragSaveBuffer;
  if (large_save_buffer.capacity_bytes() < bytes)
    large_save_buffer = ImageBuffer("the drag's save buffer", (bytes + 1) / 2);
  return large_save_buffer;
}

// Repairs the desk under the lifted icon once: the icons it overlapped are painted again, the
// lowest first, skipping one whose damaged part an icon painted after it covers wholly.
void RepairUnderLifted(int x0, int y0, int width, int height) {
  std::vector<int> repaint;
  for (int m = 2; m <= state.IconCount; ++m) {
    if (IconsOverlap(1, m) == 0) continue;
    const Rectangle cut = Intersection(AreaOf(m), {x0, y0, x0 + width, y0 + height});
    const bool covered =
        std::any_of(repaint.begin(), repaint.end(), [&](int k) { return AreaOf(k).Contains(cut); });
    if (!covered) repaint.push_back(m);
  }
  for (auto it = repaint.rbegin(); it != repaint.rend(); ++it) PaintIcon(*it, 1);
}

}  // namespace

void ReleaseLargeDragBuffer() {
  large_save_buffer = ImageBuffer("the drag's save buffer", 0);
}

void PaintIcon(int i, int mode) {
  if (mode == 0 || mode == 1)
    LoadIconPicture(state.IconPicture[static_cast<std::size_t>(i)], state.IconImageBuffer);
  if (mode == 1 || mode == 2) PutImage(Rect(i).x, Rect(i).y, state.IconImageBuffer, PutMode::Pset);
}

int IconsOverlap(int a, int b) {
  const Rectangle p = AreaOf(a);
  const Rectangle q = AreaOf(b);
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
void BringToFront(int pressed) {
  for (int k = pressed - 1; k >= 1; --k) Exchange(k, k + 1);
}

Drag StartDrag() {
  const int px = PointerX();
  const int py = PointerY();
  const IconRectangle& r = Rect(1);
  return {
      r.x, r.y, r.width, r.height, px - r.x, py - r.y, r.x, r.y, &SaveBufferFor(r.width, r.height)};
}

// Takes the icon off the desk: drawn again exclusively-or over itself.
void LiftIcon(const Drag& drag) {
  TogglePointer();
  PaintIcon(1, 0);
  PutImage(drag.x0, drag.y0, state.IconImageBuffer, PutMode::Xor);
  TogglePointer();
}

// Once lifted: the icons under it painted again, and the desk at its place kept.
void RepairAndKeepUnder(const Drag& drag) {
  TogglePointer();
  RepairUnderLifted(drag.x0, drag.y0, drag.width, drag.height);
  PaintIcon(1, 0);
  CaptureImage(drag.x0, drag.y0, drag.x0 + drag.width, drag.y0 + drag.height, *drag.save);
  TogglePointer();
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

// Moves the icon with the pointer: the desk put back at the old place, kept at the new one,
// and the icon drawn there.
void FollowPointer(Drag& drag) {
  const int mx = PointerX();
  const int my = PointerY();
  state.LastDragPoint = {static_cast<std::int16_t>(mx), static_cast<std::int16_t>(my)};
  const auto [nx, ny] = KeepOnDesk(drag, mx, my);
  TogglePointer();
  PutImage(drag.previous_x, drag.previous_y, *drag.save, PutMode::Pset);
  CaptureImage(nx, ny, nx + drag.width, ny + drag.height, *drag.save);
  Rect(1).x = static_cast<std::int16_t>(nx);
  Rect(1).y = static_cast<std::int16_t>(ny);
  PaintIcon(1, 2);
  TogglePointer();
}

void PutDown() {
  TogglePointer();
  PaintIcon(1, 1);
  TogglePointer();
}

}  // namespace

void DragIcon() {
  BringToFront(IconUnderPointer());
  Drag drag = StartDrag();
  LiftIcon(drag);
  bool lifted = false;
  do {
    const int x = PointerX();
    const int y = PointerY();
    if (!lifted) {
      lifted = true;
      RepairAndKeepUnder(drag);
    } else if (x != state.LastDragPoint.x || y != state.LastDragPoint.y) {
      FollowPointer(drag);
    }
    drag.previous_x = Rect(1).x;
    drag.previous_y = Rect(1).y;
    // Closing the launcher puts the icon down where it is.
  } while (PointerButtons() != 0 && !CloseRequested());
  PutDown();
}

}  // namespace iconbook
