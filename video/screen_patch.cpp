/*
 * Moves rectangles of attributes between the screen, planar images and patches that hold one byte
 * a pixel. A patch is filled by CopyScreenArea or UnpackImage, both of which set its size and
 * replace its pixels, and PastePatch then draws it as often as needed without changing it. Screen
 * copies are clipped first and then made a row at a time.
 */
#include "video/screen_patch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/fatal.h"

namespace iconbook {

void CopyScreenArea(const Framebuffer& screen, int x1, int y1, int x2, int y2, ScreenPatch& patch) {
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  patch.width = std::abs(x2 - x1) + 1;
  patch.height = std::abs(y2 - y1) + 1;
  // Zeroes the whole patch, so parts off the screen read as attribute 0 and nothing of its former
  // content stays.
  patch.pixels.assign(static_cast<std::size_t>(patch.width) * patch.height, 0);
  const int first_column = std::max(0, -left);
  // With left at -5 and a width of 20, columns 5 to 19 are copied. A rectangle wholly beside the
  // screen gives last below first, which must be skipped, as the negative length would turn into a
  // huge size_t.
  const int last_column = std::min(patch.width, kScreenWidth - left);
  for (int j = std::max(0, -top); j < std::min(patch.height, kScreenHeight - top); ++j)
    if (first_column < last_column)
      std::memcpy(
          &patch.pixels[static_cast<std::size_t>(j * patch.width + first_column)],
          &screen.pixels[static_cast<std::size_t>((top + j) * kScreenWidth + left + first_column)],
          static_cast<std::size_t>(last_column - first_column));
}

void UnpackImage(const ImageBuffer& image, ScreenPatch& patch) {
  patch.width = image.width();
  patch.height = image.height();
  if (ImageBytes(patch.width, patch.height) > image.capacity_bytes())
    Fatal(image.name() + " holds a " + std::to_string(patch.width) + " x " +
          std::to_string(patch.height) + " image, larger than the buffer");
  patch.pixels.assign(static_cast<std::size_t>(patch.width) * patch.height, 0);
  const std::size_t row_bytes = PlaneRowBytes(patch.width);
  for (int j = 0; j < patch.height; ++j) {
    const std::uint8_t* row = image.data() + 4 + static_cast<std::size_t>(j) * 4 * row_bytes;
    for (int i = 0; i < patch.width; ++i) {
      const std::size_t byte = static_cast<std::size_t>(i) >> 3;
      // Column 10 is bit 5 of byte 1 in each plane; plane k supplies bit k of the attribute.
      const int shift = 7 - (i & 7);
      std::uint8_t attribute = 0;
      for (std::size_t k = 0; k < 4; ++k)
        attribute = static_cast<std::uint8_t>(attribute |
                                              (((row[k * row_bytes + byte] >> shift) & 1) << k));
      patch.pixels[static_cast<std::size_t>(j * patch.width + i)] = attribute;
    }
  }
}

void PastePatch(Framebuffer& screen, int x, int y, const ScreenPatch& patch) {
  const int first_column = std::max(0, -x);
  const int last_column = std::min(patch.width, kScreenWidth - x);
  for (int j = std::max(0, -y); j < std::min(patch.height, kScreenHeight - y); ++j)
    if (first_column < last_column)
      std::memcpy(
          &screen.pixels[static_cast<std::size_t>((y + j) * kScreenWidth + x + first_column)],
          &patch.pixels[static_cast<std::size_t>(j * patch.width + first_column)],
          static_cast<std::size_t>(last_column - first_column));
  // The copies bypass the drawing functions, so the change must be reported here; the bounds are
  // clipped there.
  MarkChanged(screen, x, y, x + patch.width - 1, y + patch.height - 1);
}

}  // namespace iconbook
