#pragma once
// The 640 x 480, 16-colour screen: one framebuffer of colour attributes, a 16-entry palette and
// a text cursor over 80 x 30 cells of 8 x 16 pixels. Drawing clips at the screen's edges.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/image_buffer.h"
#include "base/rectangle.h"

namespace iconbook {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 30;
inline constexpr std::uint16_t kSolid = 0xFFFF;

inline constexpr Rectangle kWholeScreen{0, 0, 639, 479};

struct Framebuffer {
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};
  // Each entry is blue x 65536 + green x 256 + red, components 0 to 63.
  std::array<std::uint32_t, 16> palette{};
  int cursor_row = 1;
  int cursor_column = 1;
  // Counts every change, so a backend can tell whether it must present again, and bounds the
  // pixels changed since a backend last took the area, so it shows only those.
  std::uint64_t generation = 0;
  Rectangle changed;

  std::uint8_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y * kScreenWidth + x)];
  }
};

// The area of the screen changed since the last call, which starts a new one.
Rectangle TakeChangedArea(Framebuffer& screen);
// Counts a drawing of the rectangle from (x1, y1) to (x2, y2), for drawing done outside the
// functions below.
void MarkChanged(Framebuffer& screen, int x1, int y1, int x2, int y2);

class Backend;

enum class PutMode { Pset, Xor };

// The drawing of a start: on its screen, shown through its backend.
void SetGraphicsMode(Framebuffer& screen, Backend& backend);
void SetTextMode(Framebuffer& screen, Backend& backend);
void SetPaletteEntry(Framebuffer& screen, int attribute, std::uint32_t colour);
void DrawLine(Framebuffer& screen, int x1, int y1, int x2, int y2, int attribute = 15,
              std::uint16_t style = kSolid);
void DrawBox(Framebuffer& screen, int x1, int y1, int x2, int y2, int attribute = 15);
void FillBox(Framebuffer& screen, int x1, int y1, int x2, int y2, int attribute);
void SetPixel(Framebuffer& screen, int x, int y, int attribute = 15);
void CaptureImage(Framebuffer& screen, int x1, int y1, int x2, int y2, ImageBuffer& buffer);
void PutImage(Framebuffer& screen, int x, int y, const ImageBuffer& buffer, PutMode mode);
void ClearScreen(Framebuffer& screen);
void SetTextCursor(Framebuffer& screen, int row, int column);
// Prints in attribute 15 on attribute 0 cells; text past column 80 is cut, never wrapped. The
// text's bytes are read by the text rule (base/text_decoding.h): UTF-8, else code page 437.
// A wide character takes two cells.
void PrintText(Framebuffer& screen, const std::string& text, bool end_line);
void PrintCharacters(Framebuffer& screen, std::u32string_view characters, bool end_line);

// The standard VGA colour of an attribute, as a palette entry.
std::uint32_t StandardPaletteEntry(int attribute);
// A palette entry as 8-bit red, green and blue.
struct Rgb8 {
  std::uint8_t r, g, b;
};
Rgb8 PaletteToRgb8(std::uint32_t entry);

}  // namespace iconbook
