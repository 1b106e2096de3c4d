/*
 * Draws an empty framed box over a saved piece of the screen. Clear may run again for each new
 * content, but only the call that opens the box captures; a later capture would save the box
 * itself, and Close would put that back.
 */
#include "dialogs/box_beside.h"

#include "platform/image_layout.h"
#include "platform/platform_session.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace iconbook {

BoxBeside::BoxBeside(PlatformSession& s)
    : s_(s),
      under_("the save buffer beside the list",
             ImageBytes(kRight - kLeft + 1, kBottom - kTop + 1) / 2 + 1) {}

void BoxBeside::Clear() {
  if (!open_) {
    CaptureImage(s_, kLeft, kTop, kRight, kBottom, under_);
    open_ = true;
  }
  // The list chooser's frame: two lines three pixels apart.
  FillBox(s_, kLeft, kTop, kRight, kBottom, 0);
  DrawBox(s_, kLeft, kTop, kRight, kBottom);
  DrawBox(s_, kLeft + 3, kTop + 3, kRight - 3, kBottom - 3);
}

void BoxBeside::Close() {
  if (!open_) return;
  TogglePointer(s_);
  PutImage(s_, kLeft, kTop, under_, PutMode::Pset);
  TogglePointer(s_);
  open_ = false;
}

}  // namespace iconbook
