#include "dialogs/picture_preview.h"

#include <algorithm>

#include "base/shared_state.h"
#include "platform/image_layout.h"
#include "platform/picture.h"
#include "platform/platform_session.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace iconbook {

namespace {

// Right of the list chooser (x 248 to 392) and as tall as it.
constexpr int kLeft = 400;
constexpr int kTop = 80;
constexpr int kRight = 631;
constexpr int kBottom = 320;
// Inside the double frame, with a few pixels to spare.
constexpr int kInnerLeft = kLeft + 6;
constexpr int kInnerTop = kTop + 6;
constexpr int kInnerRight = kRight - 6;
constexpr int kInnerBottom = kBottom - 6;

}  // namespace

PicturePreview::PicturePreview(PlatformSession& s)
    : s_(s),
      under_("the picture preview's save buffer",
             ImageBytes(kRight - kLeft + 1, kBottom - kTop + 1) / 2 + 1),
      picture_("the picture preview's picture", kSmallBufferWords) {}

void PicturePreview::Show(const std::string& entry) {
  TogglePointer(s_);
  if (!open_) {
    CaptureImage(s_, kLeft, kTop, kRight, kBottom, under_);
    open_ = true;
  }
  // The list chooser's frame: two lines three pixels apart.
  FillBox(s_, kLeft, kTop, kRight, kBottom, 0);
  DrawBox(s_, kLeft, kTop, kRight, kBottom);
  DrawBox(s_, kLeft + 3, kTop + 3, kRight - 3, kBottom - 3);
  if (TryLoadPicture(entry, picture_)) {
    SetTextCursor(s_, (kTop + kBottom) / 32, kLeft / 8 + 4);
    PrintText(s_, "Not a picture", false);
    SetTextCursor(s_, (kTop + kBottom) / 32 + 1, kLeft / 8 + 4);
    PrintText(s_, "the launcher shows", false);
  } else {
    const int width = picture_.width();
    const int height = picture_.height();
    const int left = std::max(kInnerLeft, (kInnerLeft + kInnerRight + 1 - width) / 2);
    const int top = std::max(kInnerTop, (kInnerTop + kInnerBottom + 1 - height) / 2);
    for (int j = 0; j < height && top + j <= kInnerBottom; ++j)
      for (int i = 0; i < width && left + i <= kInnerRight; ++i)
        SetPixel(s_, left + i, top + j, ImageAttribute(picture_.data(), i, j));
  }
  TogglePointer(s_);
}

void PicturePreview::Close() {
  if (!open_) return;
  TogglePointer(s_);
  PutImage(s_, kLeft, kTop, under_, PutMode::Pset);
  TogglePointer(s_);
  open_ = false;
}

}  // namespace iconbook
