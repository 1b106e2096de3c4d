#pragma once
// The machine one start of the launcher drives, as one value: the backend that presents its
// screen and reports its input, the screen itself, the input's memory, the DOS machine's
// channels, and the image buffers every floor draws through. A start owns one in its Session;
// the floors above take it, or the part of it they use.

#include "base/image_buffer.h"
#include "input/input.h"
#include "machine/machine.h"
#include "platform/backend.h"
#include "video/screen.h"

namespace iconbook {

struct Console {
  // The screen starts black, with the palette unset, and is the backend's to present until the
  // console ends.
  explicit Console(Backend& its_backend);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Backend& backend;
  Framebuffer screen;
  Input input{backend};
  Machine machine;

  // A picture as the dialogs and the desk load it, and the screen under the dialog or the
  // pull-down shown (at most one is open at a time).
  ImageBuffer PictureBuffer{"PictureBuffer", kSmallBufferWords};
  ImageBuffer IconImageBuffer{"IconImageBuffer", kSmallBufferWords};
  ImageBuffer DialogSaveBuffer{"DialogSaveBuffer", kDialogBufferWords};
};

}  // namespace iconbook
