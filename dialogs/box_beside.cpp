/*
 * Keeps the screen under a fixed rectangle at the first Clear, blanks and reframes it at later
 * ones, and restores it in Close, with open_ telling whether a kept image is waiting.
 */
#include "dialogs/box_beside.h"

#include "console/console.h"
#include "input/pointer.h"
#include "video/image_layout.h"
#include "video/screen.h"

namespace iconbook {

BoxBeside::BoxBeside(Console& s)
    : s_(s),
      under_("the save buffer beside the list",
             ImageBytes(kRight - kLeft + 1, kBottom - kTop + 1) / 2 + 1) {}

void BoxBeside::Clear() {
  // Capturing again while open would keep the box's own drawing as the background.
  if (!open_) {
    CaptureImage(s_.screen, kLeft, kTop, kRight, kBottom, under_);
    open_ = true;
  }
  // The list chooser's frame: two lines three pixels apart.
  FillBox(s_.screen, kLeft, kTop, kRight, kBottom, 0);
  DrawBox(s_.screen, kLeft, kTop, kRight, kBottom);
  DrawBox(s_.screen, kLeft + 3, kTop + 3, kRight - 3, kBottom - 3);
}

void BoxBeside::Close() {
  if (!open_) return;
  TogglePointer(s_.input);
  PutImage(s_.screen, kLeft, kTop, under_, PutMode::Pset);
  TogglePointer(s_.input);
  open_ = false;
}

}  // namespace iconbook
