#pragma once
// The framed box right of the list chooser, as tall as it, that a list's companion draws in:
// the screen under it is kept when it first opens and put back when it closes.

#include "base/image_buffer.h"

namespace iconbook {

struct Console;

class BoxBeside {
 public:
  // Right of the list chooser (x 248 to 392).
  static constexpr int kLeft = 400;
  static constexpr int kTop = 80;
  static constexpr int kRight = 631;
  static constexpr int kBottom = 320;
  // Inside the double frame, with a few pixels to spare.
  static constexpr int kInnerLeft = kLeft + 6;
  static constexpr int kInnerTop = kTop + 6;
  static constexpr int kInnerRight = kRight - 6;
  static constexpr int kInnerBottom = kBottom - 6;

  explicit BoxBeside(Console& s);
  // Keeps the screen under the box the first time, then draws the box empty. The caller hides
  // the pointer.
  void Clear();
  // Puts back the screen under the box, if it was drawn. Hides and shows the pointer.
  void Close();

 private:
  Console& s_;
  ImageBuffer under_;
  bool open_ = false;
};

}  // namespace iconbook
