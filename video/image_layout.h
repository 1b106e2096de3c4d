#pragma once
// Conversions between plain rows of attributes and the planar image layout, for tools and tests.

#include <array>
#include <cstdint>
#include <vector>

namespace iconbook {

// The image bytes (width and height words, then the plane rows) for width x height attributes.
std::vector<std::uint8_t> EncodeImage(int width, int height,
                                      const std::vector<std::uint8_t>& attributes);

// The attribute of pixel (i, j) of an image in the planar layout.
std::uint8_t ImageAttribute(const std::uint8_t* image, int i, int j);

// The palette of the desk once start-up has set it: 0 white, 15 black, the rest standard.
std::array<std::uint32_t, 16> DeskPalette();

}  // namespace iconbook
