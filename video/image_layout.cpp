/*
 * Packs attributes, one byte a pixel, into the planar image layout, reads one pixel back out of
 * it, and gives the desk's palette. An image is a four-byte header followed by its rows, with four
 * planes of one bit a pixel in each row.
 */
#include "video/image_layout.h"

#include "base/image_buffer.h"
#include "video/screen.h"

namespace iconbook {

std::vector<std::uint8_t> EncodeImage(int width, int height,
                                      const std::vector<std::uint8_t>& attributes) {
  const std::size_t row_bytes = PlaneRowBytes(width);
  std::vector<std::uint8_t> image(ImageBytes(width, height), 0);
  // Both words are stored low byte first: width 300 gives 44, then 1.
  image[0] = static_cast<std::uint8_t>(width & 0xFF);
  image[1] = static_cast<std::uint8_t>(width >> 8);
  image[2] = static_cast<std::uint8_t>(height & 0xFF);
  image[3] = static_cast<std::uint8_t>(height >> 8);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      // Attribute 5 at column 10 sets mask 0x20 in byte 1 of planes 0 and 2.
      const std::uint8_t a = attributes[static_cast<std::size_t>(j * width + i)];
      for (std::size_t k = 0; k < 4; ++k)
        if ((a >> k) & 1u)
          image[4 + static_cast<std::size_t>(j) * 4 * row_bytes + k * row_bytes +
                static_cast<std::size_t>(i / 8)] |= static_cast<std::uint8_t>(0x80u >> (i % 8));
    }
  return image;
}

// Nothing is checked: i and j must lie inside the image.
std::uint8_t ImageAttribute(const std::uint8_t* image, int i, int j) {
  const int width = image[0] | (image[1] << 8);
  const std::size_t row_bytes = PlaneRowBytes(width);
  const std::uint8_t* row = image + 4 + static_cast<std::size_t>(j) * 4 * row_bytes;
  std::uint8_t a = 0;
  for (std::size_t k = 0; k < 4; ++k)
    if ((row[k * row_bytes + static_cast<std::size_t>(i / 8)] >> (7 - i % 8)) & 1u)
      a = static_cast<std::uint8_t>(a | (1u << k));
  return a;
}

std::array<std::uint32_t, 16> DeskPalette() {
  std::array<std::uint32_t, 16> palette{};
  for (int a = 0; a < 16; ++a) palette[static_cast<std::size_t>(a)] = StandardPaletteEntry(a);
  palette[0] = 0x3F3F3F;
  palette[15] = 0;
  return palette;
}

}  // namespace iconbook
