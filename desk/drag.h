#pragma once
// Dragging an icon with the right button. The pressed icon comes to the front (entry 1), is
// lifted off the desk and follows the pointer below the menu bar; only its old and new places
// are drawn on each move, never the whole desk. The new place and order reach the book at the
// next save of the page.

namespace iconbook {

struct Desk;

// Moves the icon under the pointer with the pointer until no button is down.
void DragIcon(Desk& desk);
// Mode 0 loads icon i's picture into IconImageBuffer, 1 loads and draws it at its place, 2
// draws IconImageBuffer there without loading; any other mode does nothing.
void PaintIcon(Desk& desk, int i, int mode);
// 1 when the closed rectangles of icons a and b (one pixel wider and taller than their
// pictures) intersect, touching included.
int IconsOverlap(const Desk& desk, int a, int b);

}  // namespace iconbook
