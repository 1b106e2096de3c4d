/*
 * Finds the 8 x 16 picture of a character and the number of text cells it takes. Lookups go
 * through our own sorted table first, then Unifont, and end at the box, so a caller gets a
 * drawable glyph for any character.
 */
#include "video/font.h"

#include <algorithm>

#include "base/text_decoding.h"
#include "host/unifont.h"
#include "video/font_table.h"

namespace iconbook {

namespace {

CharacterGlyph FromOwnFont(const std::uint8_t* rows) {
  CharacterGlyph glyph;
  // Our eight pixels move to the high byte, where bit 15 is leftmost: 0x18 becomes 0x1800.
  for (std::size_t r = 0; r < 16; ++r) glyph.rows[r] = static_cast<std::uint16_t>(rows[r] << 8);
  return glyph;
}

}  // namespace

const std::uint8_t* OwnGlyph(char32_t character) {
  const auto glyphs = OwnFontGlyphs();
  const auto found =
      std::lower_bound(glyphs.begin(), glyphs.end(), character,
                       [](const OwnFontGlyph& glyph, char32_t c) { return glyph.character < c; });
  // The search gives the first glyph not below the character, which may be a later one.
  return found != glyphs.end() && found->character == character ? found->rows : nullptr;
}

const std::uint8_t* Glyph(unsigned char position) {
  const std::uint8_t* own = position == 0 ? nullptr : OwnGlyph(Cp437Picture(position));
  return own != nullptr ? own : MissingGlyph();
}

CharacterGlyph GlyphOf(char32_t character) {
  // ASCII and the controls are always our font's, never Unifont's pictures of control codes.
  if (character < 0x80) return FromOwnFont(Glyph(static_cast<unsigned char>(character)));
  if (const std::uint8_t* own = OwnGlyph(character)) return FromOwnFont(own);
  if (const auto unifont = UnifontGlyphOf(character))
    return {unifont->width == 16 ? 2 : 1, unifont->rows};
  return FromOwnFont(MissingGlyph());
}

// Must choose in the same order as GlyphOf, or measured and printed widths would differ.
int CellsOf(char32_t character) {
  if (character < 0x80 || OwnGlyph(character) != nullptr) return 1;
  const auto unifont = UnifontGlyphOf(character);
  return unifont && unifont->width == 16 ? 2 : 1;
}

}  // namespace iconbook
