#pragma once
// Dragging an icon with the right button. The pressed icon comes to the front (entry 1), is
// lifted off the desk and follows the pointer below the menu bar; only its old and new places
// are drawn on each move, never the whole desk. The new place and order reach the book at the
// next save of the page. Held on a flip button, or at the desk's left or right edge, the icon
// asks for the page to turn that way, and is carried on over the page turned to.

namespace iconbook {

struct Desk;

// How long the pointer rests on a flip button or at an edge before the page turns under the
// dragged icon, and before it turns once more over the page turned to; the edge's width.
inline constexpr double kDragTurnSeconds = 0.5;
inline constexpr double kDragTurnAgainSeconds = 0.8;
inline constexpr int kDragEdgeWidth = 4;

// How a drag ended: put down (turn 0), or held where the page turns, -1 back or +1 on, with the
// button still down and the icon not put down; and where the pointer holds the icon.
struct DragResult {
  int turn = 0;
  int grab_x = 0;
  int grab_y = 0;
};

// Where a drag began when that was before now: the icon pressed (from 1) and the point it was
// pressed at, which the icon keeps under the pointer.
struct DragFrom {
  int icon = 0;
  int x = 0;
  int y = 0;
};

// Moves the icon under the pointer (or the one `from` names) with the pointer until no button is
// down; with `may_turn`, also until it asks for a page turn.
DragResult DragIcon(Desk& desk, bool may_turn = false, DragFrom from = {});
// Goes on with a drag over the page turned to: entry 1 is the carried icon, not drawn yet,
// held at the grab offset; it asks for a turn again as DragIcon does.
DragResult CarryIcon(Desk& desk, int grab_x, int grab_y);
// Mode 0 loads icon i's picture into IconImageBuffer, 1 loads and draws it at its place, 2
// draws IconImageBuffer there without loading; any other mode does nothing.
void PaintIcon(Desk& desk, int i, int mode);
// 1 when the closed rectangles of icons a and b (one pixel wider and taller than their
// pictures) intersect, touching included.
int IconsOverlap(const Desk& desk, int a, int b);

}  // namespace iconbook
