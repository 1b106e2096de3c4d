#pragma once
// The launcher's own 8 x 16 font, drawn in assets/font.txt and compiled in.

#include <cstdint>

namespace iconbook {

// Sixteen rows, bit 7 the leftmost pixel. Characters the font lacks show as a small box.
const std::uint8_t* Glyph(unsigned char character);

}  // namespace iconbook
