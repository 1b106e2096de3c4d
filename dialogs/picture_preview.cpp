/*
 * Shows one picture centred in a box beside the list. Each Show wipes the box and loads the entry
 * into a buffer reused from one entry to the next, then draws it or a two-line message; Close ends
 * the box.
 */
#include "dialogs/picture_preview.h"

#include <algorithm>

#include "base/image_buffer.h"
#include "console/console.h"
#include "input/pointer.h"
#include "pictures/picture.h"
#include "video/image_layout.h"
#include "video/screen.h"

namespace iconbook {

namespace {

constexpr int kLeft = BoxBeside::kLeft;
constexpr int kTop = BoxBeside::kTop;
constexpr int kBottom = BoxBeside::kBottom;
constexpr int kInnerLeft = BoxBeside::kInnerLeft;
constexpr int kInnerTop = BoxBeside::kInnerTop;
constexpr int kInnerRight = BoxBeside::kInnerRight;
constexpr int kInnerBottom = BoxBeside::kInnerBottom;

}  // namespace

PicturePreview::PicturePreview(Console& s)
    : s_(s), box_(s), picture_("the picture preview's picture", kSmallBufferWords) {}

void PicturePreview::Show(const std::string& entry, int /*number*/) {
  TogglePointer(s_.input);
  box_.Clear();
  if (TryLoadPicture(entry, picture_)) {
    // Half the sum is the middle pixel and 16 pixels make a text row: a sum of 480 gives row 15,
    // with the second line on row 16.
    SetTextCursor(s_.screen, (kTop + kBottom) / 32, kLeft / 8 + 4);
    PrintText(s_.screen, "Not a picture", false);
    SetTextCursor(s_.screen, (kTop + kBottom) / 32 + 1, kLeft / 8 + 4);
    PrintText(s_.screen, "the launcher shows", false);
  } else {
    const int width = picture_.width();
    const int height = picture_.height();
    // With inner edges 100 and 199, a width of 40 starts at 130, leaving 30 columns either side; a
    // wider picture than the box starts at its edge and the loops cut the rest.
    const int left = std::max(kInnerLeft, (kInnerLeft + kInnerRight + 1 - width) / 2);
    const int top = std::max(kInnerTop, (kInnerTop + kInnerBottom + 1 - height) / 2);
    for (int j = 0; j < height && top + j <= kInnerBottom; ++j)
      for (int i = 0; i < width && left + i <= kInnerRight; ++i)
        SetPixel(s_.screen, left + i, top + j, ImageAttribute(picture_.data(), i, j));
  }
  TogglePointer(s_.input);
}

void PicturePreview::Close() {
  box_.Close();
}

}  // namespace iconbook
