#pragma once
// What the boxes with picture buttons share: the buttons and how a press or a key answers
// them, and the raised frame they are drawn in.

#include <string>
#include <vector>

namespace iconbook {

struct Console;

// A button: its picture and where that stands on the screen.
struct Button {
  std::string picture;
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
};

// Whether the point is on the button; one pixel past the right and bottom edges still counts.
bool Hit(const Button& b, int x, int y);
// The box's edges, the bottom and right ones three pixels thick, as if raised.
void DrawRaisedFrame(Console& s, int x1, int y1, int x2, int y2);
// The number (from 1) of the button answered: a left press on it begun while the box is open,
// Enter for the first and Esc for the last; a close answers with the last, the declining one
// in every use. A key or a press already down when the box opened answers nothing.
int WaitForAnswer(Console& s, const std::vector<Button>& buttons);

}  // namespace iconbook
