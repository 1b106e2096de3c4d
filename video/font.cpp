#include "video/font.h"

#include "base/text_decoding.h"
#include "host/unifont.h"

namespace iconbook {

namespace {

CharacterGlyph FromOwnFont(const std::uint8_t* rows) {
  CharacterGlyph glyph;
  for (std::size_t r = 0; r < 16; ++r) glyph.rows[r] = static_cast<std::uint16_t>(rows[r] << 8);
  return glyph;
}

// Our own font's place for a character beyond ASCII, 0 when it does not draw it.
unsigned char OwnPosition(char32_t character) {
  for (int b = 0x80; b <= 0xFF; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    if (FontDraws(byte) && Cp437Character(byte) == character) return byte;
  }
  return 0;
}

}  // namespace

CharacterGlyph GlyphOf(char32_t character) {
  // The controls stay our own font's too: its arrows, and the box for the others.
  if (character < 0x80) return FromOwnFont(Glyph(static_cast<unsigned char>(character)));
  if (const unsigned char own = OwnPosition(character)) return FromOwnFont(Glyph(own));
  if (const auto unifont = UnifontGlyphOf(character))
    return {unifont->width == 16 ? 2 : 1, unifont->rows};
  return FromOwnFont(MissingGlyph());
}

int CellsOf(char32_t character) {
  if (character < 0x80 || OwnPosition(character) != 0) return 1;
  const auto unifont = UnifontGlyphOf(character);
  return unifont && unifont->width == 16 ? 2 : 1;
}

}  // namespace iconbook
