#pragma once
// The characters as the screen draws them: the launcher's own 8 x 16 font, drawn in assets/
// and compiled in (every character of code page 437, the Latin-1 and Latin Extended-A
// letters); every other character from GNU Unifont (host/unifont.h), whose wide glyphs take
// two text cells; a small box for a character neither holds.

#include <array>
#include <cstdint>

namespace iconbook {

// Our own font's glyph of a character: sixteen rows, bit 7 the leftmost pixel; nullptr when
// our font does not draw it.
const std::uint8_t* OwnGlyph(char32_t character);
// What DOS showed at a position of code page 437, in our font: the controls as their pictures
// (base/text_decoding.h). Position 0, which shows nothing, is the box.
const std::uint8_t* Glyph(unsigned char position);
// The box, for a character no font draws.
const std::uint8_t* MissingGlyph();

struct CharacterGlyph {
  int cells = 1;  // 1, or 2 for a wide glyph
  // Sixteen rows, bit 15 the leftmost pixel; a one-cell glyph uses the left 8.
  std::array<std::uint16_t, 16> rows{};
};
// The glyph of a character: our own font's where it draws it, so a text of those never opens
// Unifont; any other character from Unifont, or the box. A control character, the same byte
// in UTF-8 and in code page 437, shows as the picture DOS drew for it.
CharacterGlyph GlyphOf(char32_t character);
// How many text cells the character takes.
int CellsOf(char32_t character);

}  // namespace iconbook
