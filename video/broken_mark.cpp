#include "video/broken_mark.h"

#include <cstdint>

#include "base/image_buffer.h"

namespace iconbook {

namespace {

constexpr int kMarkSize = 7;
// Rows of the mark, top to bottom: 'X' black, '.' white.
constexpr const char* kMark[kMarkSize] = {
    "XXXXXXX", "XXX.XXX", "XXX.XXX", "XXX.XXX", "XXXXXXX", "XXX.XXX", "XXXXXXX",
};

void SetAttribute(ImageBuffer& picture, int i, int j, std::uint8_t attribute) {
  const std::size_t row_bytes = PlaneRowBytes(picture.width());
  std::uint8_t* row = picture.data() + 4 + static_cast<std::size_t>(j) * 4 * row_bytes;
  const auto bit = static_cast<std::uint8_t>(0x80u >> (i % 8));
  for (std::size_t k = 0; k < 4; ++k) {
    std::uint8_t& byte = row[k * row_bytes + static_cast<std::size_t>(i / 8)];
    byte = static_cast<std::uint8_t>((attribute >> k) & 1u ? byte | bit : byte & ~bit);
  }
}

}  // namespace

void MarkAsBroken(ImageBuffer& picture) {
  const int width = picture.width();
  const int height = picture.height();
  if (ImageBytes(width, height) > picture.capacity_bytes()) return;
  // A picture narrower than the mark shows the mark's right part.
  for (int y = 0; y < kMarkSize && y < height; ++y)
    for (int x = 0; x < kMarkSize; ++x)
      if (const int i = width - kMarkSize + x; i >= 0)
        SetAttribute(picture, i, y, kMark[y][x] == 'X' ? 15 : 0);
}

}  // namespace iconbook
