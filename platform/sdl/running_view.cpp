/*
 * Paints in layers, each over the last: the dimmed desk, then the box, then the glyphs. The text
 * is cut to fit first, since its width in cells sets the box's size and place. The framebuffer is
 * only read.
 */
#include "platform/sdl/running_view.h"

#include <algorithm>

#include "base/text_decoding.h"
#include "video/font.h"
#include "video/text_cells.h"

namespace iconbook {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

// Halfway to a mid grey: the desk stays recognisable but plainly not in use.
std::uint32_t Dimmed(const Rgb8& rgb) {
  // Maps 0 to 64 and 255 to 191, so the box's pure black and white stand out from any desk colour.
  auto dim = [](std::uint8_t c) { return std::uint32_t{64} + c / 2u; };
  return 0xFF000000u | dim(rgb.r) << 16 | dim(rgb.g) << 8 | dim(rgb.b);
}

}  // namespace

void DrawRunningView(const Framebuffer& screen, const std::string& line,
                     std::vector<std::uint32_t>& argb) {
  argb.resize(static_cast<std::size_t>(kScreenWidth * kScreenHeight));
  std::uint32_t colours[16];
  for (std::size_t i = 0; i < 16; ++i) colours[i] = Dimmed(PaletteToRgb8(screen.palette[i]));
  for (std::size_t i = 0; i < argb.size(); ++i) argb[i] = colours[screen.pixels[i] & 15];

  const std::u32string text = FittingCells(DecodeText(line), kTextColumns - 4);
  const int width = TextCells(text) * 8;
  const int left = (kScreenWidth - width) / 2;
  const int top = (kScreenHeight - 16) / 2;
  // Points off the screen are dropped, so the box and glyphs need no clipping of their own.
  auto put = [&argb](int x, int y, std::uint32_t colour) {
    if (x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight)
      argb[static_cast<std::size_t>(y * kScreenWidth + x)] = colour;
  };
  // A white box with a black frame, 8 pixels clear of the text all round.
  for (int y = top - 9; y <= top + 16 + 8; ++y)
    for (int x = left - 17; x <= left + width + 16; ++x) {
      // With 480 rows top is 232, so the frame's rows are 223 and 256, with 8 white rows above and
      // below the text; at the sides 16 white columns stay clear.
      const bool frame = y == top - 9 || y == top + 24 || x == left - 17 || x == left + width + 16;
      put(x, y, frame ? kBlack : kWhite);
    }
  int x = left;
  for (const char32_t c : text) {
    const CharacterGlyph glyph = GlyphOf(c);
    for (int row = 0; row < 16; ++row)
      for (int bit = 0; bit < 8 * glyph.cells; ++bit)
        if ((glyph.rows[static_cast<std::size_t>(row)] & (0x8000 >> bit)) != 0)
          put(x + bit, top + row, kBlack);
    // Bit 15 is a glyph row's leftmost pixel; a two-cell character moves on by 16.
    x += 8 * glyph.cells;
  }
}

}  // namespace iconbook
