/*
 * Keeps the screen as one attribute byte a pixel and draws pixels, lines, boxes, text and images
 * into it. Drawing writes straight to the framebuffer, clipped, and then reports its bounds, which
 * raises the generation and widens the changed area until TakeChangedArea collects it. Images hold
 * four planes of one bit a pixel, so capturing and putting convert between the two layouts, eight
 * pixels at a time where possible and singly elsewhere. The palette is all zeros until
 * SetGraphicsMode fills it.
 */
#include "video/screen.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/fatal.h"
#include "base/text_decoding.h"
#include "platform/backend.h"
#include "video/font.h"

namespace iconbook {

namespace {

bool OnScreen(int x, int y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

// Checks no range: an x of 640 would land in the next row, so callers must clip first.
std::uint8_t& Pixel(Framebuffer& screen, int x, int y) {
  return screen.pixels[static_cast<std::size_t>(y * kScreenWidth + x)];
}

// Takes the corners in either order and clips them, as callers may pass bounds that leave the
// screen: a line from (-10, 5) to (20, 5) adds columns 0 to 20 of row 5.
void Changed(Framebuffer& screen, int x1, int y1, int x2, int y2) {
  ++screen.generation;
  Rectangle area{std::max(std::min(x1, x2), 0), std::max(std::min(y1, y2), 0),
                 std::min(std::max(x1, x2), kScreenWidth - 1),
                 std::min(std::max(y1, y2), kScreenHeight - 1)};
  screen.changed.Add(area);
}

// Eight pixels of a planar image at a time, for the drag's moves: an image's plane byte holds
// one bit of eight pixels' attributes (the leftmost in bit 7), the screen one byte a pixel.
// Eight screen bytes as one 64-bit word, the leftmost pixel in the low byte.
// (The compiler makes each a single load or store where the machine is little-endian.)
std::uint64_t LoadEight(const std::uint8_t* from) {
  std::uint64_t word = 0;
  for (int i = 0; i < 8; ++i) word |= static_cast<std::uint64_t>(from[i]) << (8 * i);
  return word;
}
// Shifting, rather than copying the word's memory, keeps the leftmost pixel in the low byte on any
// machine.
void StoreEight(std::uint8_t* to, std::uint64_t word) {
  for (int i = 0; i < 8; ++i) to[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

// A plane byte spread over eight pixels: bit 7 - i of the byte as bit 0 of pixel i.
constexpr std::array<std::uint64_t, 256> kSpreadPlaneByte = [] {
  // For example, byte 0x81 has its first and last pixels set and gives 0x0100000000000001.
  std::array<std::uint64_t, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte)
    for (unsigned i = 0; i < 8; ++i)
      table[byte] |= static_cast<std::uint64_t>((byte >> (7 - i)) & 1u) << (8 * i);
  return table;
}();

// The eight attributes a byte of each of the four planes gives.
std::uint64_t EightAttributes(const std::uint8_t* row, std::size_t row_bytes, std::size_t byte) {
  // A spread byte uses only bit 0 of each pixel, so shifting by the plane's number stays within
  // that pixel and the four parts can be joined by OR.
  return kSpreadPlaneByte[row[byte]] | kSpreadPlaneByte[row[row_bytes + byte]] << 1 |
         kSpreadPlaneByte[row[2 * row_bytes + byte]] << 2 |
         kSpreadPlaneByte[row[3 * row_bytes + byte]] << 3;
}

// Bit `plane` of eight pixels' attributes as a plane byte: each pixel's bit moved to 7 - i by
// one multiplication (no two partial products meet, so nothing carries).
std::uint8_t PlaneByte(std::uint64_t eight, int plane) {
  // Pixel i's bit stands at 8 * i and the factor holds a bit at 63 - 9 * i, so their product lands
  // at 63 - i, in the top byte: pixel 0 at bit 63, pixel 7 at bit 56.
  const std::uint64_t bits = (eight >> plane) & 0x0101010101010101u;
  return static_cast<std::uint8_t>((bits * 0x8040201008040201u) >> 56);
}

void ChangedAll(Framebuffer& screen) {
  Changed(screen, 0, 0, kScreenWidth - 1, kScreenHeight - 1);
}

// Sixteen triples of red, green and blue, each component 0 to 63, indexed by attribute.
constexpr std::array<std::uint8_t, 48> kStandardColours = {
    0,  0,  0,  0,  0,  42, 0,  42, 0,  0,  42, 42, 42, 0,  0,  42, 0,  42, 42, 21, 0,  42, 42, 42,
    21, 21, 21, 21, 21, 63, 21, 63, 21, 21, 63, 63, 63, 21, 21, 63, 21, 63, 63, 63, 21, 63, 63, 63};

}  // namespace

void MarkChanged(Framebuffer& screen, int x1, int y1, int x2, int y2) {
  Changed(screen, x1, y1, x2, y2);
}

Rectangle TakeChangedArea(Framebuffer& screen) {
  const Rectangle area = screen.changed;
  // The generation stays as it is, so taking the area does not look like a new drawing.
  screen.changed = Rectangle{};
  return area;
}

std::uint32_t StandardPaletteEntry(int attribute) {
  // Attribute 1 reads the triple 0, 0, 42 and gives 0x2A0000, blue being the highest component.
  const auto i = static_cast<std::size_t>(attribute & 15) * 3;
  return static_cast<std::uint32_t>(kStandardColours[i + 2]) * 65536u +
         static_cast<std::uint32_t>(kStandardColours[i + 1]) * 256u + kStandardColours[i];
}

Rgb8 PaletteToRgb8(std::uint32_t entry) {
  auto scale = [](std::uint32_t c) {
    // Adding 31 before dividing rounds to the nearest value: 21 becomes 85, 42 becomes 170 and 63
    // becomes 255.
    return static_cast<std::uint8_t>(((c & 63u) * 255u + 31u) / 63u);
  };
  return {scale(entry), scale(entry >> 8), scale(entry >> 16)};
}

void SetGraphicsMode(Framebuffer& screen, Backend& backend) {
  screen.pixels.fill(0);
  for (int a = 0; a < 16; ++a)
    screen.palette[static_cast<std::size_t>(a)] = StandardPaletteEntry(a);
  screen.cursor_row = 1;
  screen.cursor_column = 1;
  ChangedAll(screen);
  backend.SetDisplayVisible(true);
}

// Pixels, palette and cursor are left as they were; only the display is hidden.
void SetTextMode(Framebuffer& screen, Backend& backend) {
  ChangedAll(screen);
  backend.SetDisplayVisible(false);
}

// The pixels hold attributes, so a new colour can alter any of them without a write; hence the
// whole screen counts as changed. The mask keeps six bits of each component.
void SetPaletteEntry(Framebuffer& screen, int attribute, std::uint32_t colour) {
  screen.palette[static_cast<std::size_t>(attribute & 15)] = colour & 0x3F3F3Fu;
  ChangedAll(screen);
}

void SetPixel(Framebuffer& screen, int x, int y, int attribute) {
  if (!OnScreen(x, y)) return;
  Pixel(screen, x, y) = static_cast<std::uint8_t>(attribute & 15);
  Changed(screen, x, y, x, y);
}

void DrawLine(Framebuffer& screen, int x1, int y1, int x2, int y2, int attribute,
              std::uint16_t style) {
  // Bresenham over the whole line, so the style mask keeps its phase where the line is clipped.
  const int dx = std::abs(x2 - x1);
  // Kept negative, so that one error term serves both axes. From (0, 0) to (4, 2) the line passes
  // (1, 1), (2, 1) and (3, 2).
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  int x = x1;
  int y = y1;
  int bit = 15;
  const auto colour = static_cast<std::uint8_t>(attribute & 15);
  while (true) {
    // The style is read from bit 15 down, one bit a step, and starts again after bit 0. Steps off
    // the screen use up their bit too.
    if (((style >> bit) & 1u) != 0 && OnScreen(x, y)) Pixel(screen, x, y) = colour;
    bit = bit == 0 ? 15 : bit - 1;
    if (x == x2 && y == y2) break;
    // Both tests must use this one value, taken before the error changes; when both pass, the step
    // is diagonal.
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y += sy;
    }
  }
  Changed(screen, x1, y1, x2, y2);
}

void DrawBox(Framebuffer& screen, int x1, int y1, int x2, int y2, int attribute) {
  DrawLine(screen, x1, y1, x2, y1, attribute);
  DrawLine(screen, x1, y2, x2, y2, attribute);
  DrawLine(screen, x1, y1, x1, y2, attribute);
  DrawLine(screen, x2, y1, x2, y2, attribute);
}

// Clipping comes before the loops, so a huge box costs no more than a full screen.
void FillBox(Framebuffer& screen, int x1, int y1, int x2, int y2, int attribute) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      Pixel(screen, x, y) = static_cast<std::uint8_t>(attribute & 15);
  Changed(screen, left, top, right, bottom);
}

void CaptureImage(Framebuffer& screen, int x1, int y1, int x2, int y2, ImageBuffer& buffer) {
  // The corners may come in either order and both belong to the image, hence the 1 added to each
  // size.
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  const int width = std::abs(x2 - x1) + 1;
  const int height = std::abs(y2 - y1) + 1;
  if (ImageBytes(width, height) > buffer.capacity_bytes())
    Fatal("a capture of " + std::to_string(width) + " x " + std::to_string(height) +
          " pixels does not fit " + buffer.name() + " (" + std::to_string(buffer.capacity_bytes()) +
          " bytes)");
  const std::size_t row_bytes = PlaneRowBytes(width);
  buffer.SetWord(0, static_cast<std::uint16_t>(width));
  buffer.SetWord(1, static_cast<std::uint16_t>(height));
  std::uint8_t* out = buffer.data() + 4;
  // The single-pixel loop below only sets bits, so bits of an earlier image would otherwise
  // remain.
  std::fill(out, out + static_cast<std::size_t>(height) * 4 * row_bytes, std::uint8_t{0});
  for (int j = 0; j < height; ++j) {
    std::uint8_t* row = out + static_cast<std::size_t>(j) * 4 * row_bytes;
    const int y = top + j;
    int i = 0;
    // Whole bytes of the planes from pixels on the screen, eight at a time.
    if (y >= 0 && y < kScreenHeight)
      for (; i + 8 <= width && left + i >= 0 && left + i + 8 <= kScreenWidth; i += 8) {
        const std::uint64_t eight = LoadEight(&Pixel(screen, left + i, y));
        const auto byte = static_cast<std::size_t>(i) >> 3;
        for (int k = 0; k < 4; ++k)
          row[static_cast<std::size_t>(k) * row_bytes + byte] = PlaneByte(eight, k);
      }
    // Takes the rest of the row: the last width % 8 pixels, and whatever lies in or after a group
    // of eight that crosses a screen edge. With left at -3 the whole row comes here, and its first
    // three pixels are stored as 0.
    for (; i < width; ++i) {
      const int x = left + i;
      const std::uint8_t attribute = OnScreen(x, y) ? Pixel(screen, x, y) : 0;
      const auto mask = static_cast<std::uint8_t>(0x80u >> (i & 7));
      const std::size_t byte = static_cast<std::size_t>(i) >> 3;
      for (std::size_t k = 0; k < 4; ++k)
        if ((attribute >> k) & 1u) row[k * row_bytes + byte] |= mask;
    }
  }
}

void PutImage(Framebuffer& screen, int x, int y, const ImageBuffer& buffer, PutMode mode) {
  const int width = buffer.width();
  const int height = buffer.height();
  // The size comes from the buffer's own header words, so it is checked before any plane is read.
  if (ImageBytes(width, height) > buffer.capacity_bytes())
    Fatal(buffer.name() + " holds a " + std::to_string(width) + " x " + std::to_string(height) +
          " image, larger than the buffer");
  const std::size_t row_bytes = PlaneRowBytes(width);
  const std::uint8_t* in = buffer.data() + 4;
  // Rows and columns count within the image: at y = -5 drawing starts with image row 5.
  const int first_row = std::max(0, -y);
  const int last_row = std::min(height, kScreenHeight - y);
  const int first_column = std::max(0, -x);
  const int last_column = std::min(width, kScreenWidth - x);
  for (int j = first_row; j < last_row; ++j) {
    const std::uint8_t* row = in + static_cast<std::size_t>(j) * 4 * row_bytes;
    std::uint8_t* screen_row = &Pixel(screen, 0, y + j);
    // An image cut by 3 pixels on the left starts inside a plane byte, so its rows go wholly
    // through the single-pixel loop; one cut by 8 starts on a byte's edge and can use the faster
    // loop.
    int i = first_column;
    // Whole bytes of the planes, eight pixels at a time.
    if ((i & 7) == 0)
      for (; i + 8 <= last_column; i += 8) {
        const std::uint64_t eight =
            EightAttributes(row, row_bytes, static_cast<std::size_t>(i) >> 3);
        std::uint8_t* to = screen_row + x + i;
        StoreEight(to, mode == PutMode::Pset ? eight : LoadEight(to) ^ eight);
      }
    for (; i < last_column; ++i) {
      const std::size_t byte = static_cast<std::size_t>(i) >> 3;
      const int shift = 7 - (i & 7);
      const auto attribute = static_cast<std::uint8_t>(
          ((row[byte] >> shift) & 1) | (((row[row_bytes + byte] >> shift) & 1) << 1) |
          (((row[2 * row_bytes + byte] >> shift) & 1) << 2) |
          (((row[3 * row_bytes + byte] >> shift) & 1) << 3));
      std::uint8_t& pixel = screen_row[x + i];
      // Putting the same image twice at one place in Xor mode restores what was there.
      pixel = mode == PutMode::Pset ? attribute : static_cast<std::uint8_t>(pixel ^ attribute);
    }
  }
  Changed(screen, x, y, x + width - 1, y + height - 1);
}

// Unlike SetGraphicsMode, leaves the palette and the display's visibility alone.
void ClearScreen(Framebuffer& screen) {
  screen.pixels.fill(0);
  screen.cursor_row = 1;
  screen.cursor_column = 1;
  ChangedAll(screen);
}

void SetTextCursor(Framebuffer& screen, int row, int column) {
  screen.cursor_row = std::clamp(row, 1, kTextRows);
  // Column 81 is allowed and means a full row: text printed there is cut.
  screen.cursor_column = std::clamp(column, 1, kTextColumns + 1);
}

void PrintCharacters(Framebuffer& screen, std::u32string_view characters, bool end_line) {
  const int top = 16 * (screen.cursor_row - 1);
  const int first_column = screen.cursor_column;
  for (const char32_t c : characters) {
    const int column = screen.cursor_column;
    const CharacterGlyph glyph = GlyphOf(c);
    // A glyph that does not fit before the row's end is cut whole, never in half.
    if (column >= 1 && column + glyph.cells - 1 <= kTextColumns) {
      const int left = 8 * (column - 1);
      const int width = 8 * glyph.cells;
      for (int r = 0; r < 16; ++r)
        for (int b = 0; b < width; ++b)
          Pixel(screen, left + b, top + r) =
              ((glyph.rows[static_cast<std::size_t>(r)] >> (15 - b)) & 1) ? 15 : 0;
      screen.cursor_column = column + glyph.cells;
    } else {
      // Marks the row as full, so a narrow character after a cut wide one is cut too: a wide glyph
      // at column 80 would need column 81.
      screen.cursor_column = kTextColumns + 1;
    }
  }
  // Three narrow characters from column 5 leave the cursor at 8, so columns 5 to 7 changed, pixels
  // 32 to 55. Empty text reports nothing.
  const int last_column = screen.cursor_column - 1;
  if (last_column >= first_column)
    Changed(screen, 8 * (first_column - 1), top, 8 * last_column - 1, top + 15);
  if (end_line) {
    // On the last row the cursor returns to column 1 of that row; nothing scrolls.
    screen.cursor_row = std::min(screen.cursor_row + 1, kTextRows);
    screen.cursor_column = 1;
  }
}

void PrintText(Framebuffer& screen, const std::string& text, bool end_line) {
  PrintCharacters(screen, DecodeText(text), end_line);
}

}  // namespace iconbook
