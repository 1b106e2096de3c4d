#pragma once
// The characters as the screen draws them: the launcher's own 8 x 16 font, drawn in
// assets/font.txt and compiled in, at its places of code page 437; every other character from
// GNU Unifont (host/unifont.h), whose wide glyphs take two text cells; a small box for a
// character neither holds.

#include <array>
#include <cstdint>

namespace iconbook {

// Our own font by code page 437 position: sixteen rows, bit 7 the leftmost pixel. Positions
// the font lacks show as the box.
const std::uint8_t* Glyph(unsigned char character);
// Whether our own font draws the position (rather than showing the box).
bool FontDraws(unsigned char character);
// The box, for a character no font draws.
const std::uint8_t* MissingGlyph();

struct CharacterGlyph {
  int cells = 1;  // 1, or 2 for a wide glyph
  // Sixteen rows, bit 15 the leftmost pixel; a one-cell glyph uses the left 8.
  std::array<std::uint16_t, 16> rows{};
};
// The glyph of a character: ASCII and whatever else our own font draws from it, so a text of
// those never opens Unifont; any other character from Unifont, or the box.
CharacterGlyph GlyphOf(char32_t character);
// How many text cells the character takes.
int CellsOf(char32_t character);

}  // namespace iconbook
