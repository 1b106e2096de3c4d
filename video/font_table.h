#pragma once
// Our own font as the build generates it from the art in assets/ (tools/font_gen.cpp).

#include <cstdint>
#include <span>

namespace iconbook {

struct OwnFontGlyph {
  char32_t character;
  std::uint8_t rows[16];  // bit 7 the leftmost pixel
};
// Every glyph our font draws, sorted by character.
std::span<const OwnFontGlyph> OwnFontGlyphs();

}  // namespace iconbook
