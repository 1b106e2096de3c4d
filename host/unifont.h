#pragma once
// GNU Unifont as Debian's unifont package installs it: a glyph for nearly every character of
// the Basic Multilingual Plane, one a line ("00E9:" and 32 hexadecimal digits for 8 x 16
// pixels, or 64 for 16 x 16). The file is read whole, through the file-call seam, the first
// time a glyph is asked for and kept for the process (host/process_wide.h): a start that
// draws only what the launcher's own font holds never opens it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace iconbook {

inline constexpr const char* kUnifontPath = "/usr/share/unifont/unifont.hex";

struct UnifontGlyph {
  int width = 8;  // 8 or 16 pixels: one text cell or two
  // Sixteen rows, bit 15 the leftmost pixel.
  std::array<std::uint16_t, 16> rows{};
};

// The font file as this process read it.
struct UnifontFile {
  std::string path = kUnifontPath;
  bool read = false;  // tried, whether or not the file was there
  std::string hex;
  // Each glyph's character and where its digits start in `hex`, by character.
  std::vector<std::pair<char32_t, std::size_t>> glyphs;
};

// The character's glyph; nullopt when the font lacks it or the file cannot be read (the
// unifont package is not installed). A file there that cannot be read is told once on
// standard error.
std::optional<UnifontGlyph> UnifontGlyphOf(char32_t character);

}  // namespace iconbook
