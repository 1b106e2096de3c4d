#pragma once
// What a text should look like on the screen, worked out by the test itself: our own font's
// glyphs for the characters it covers, every other character's from the installed GNU
// Unifont, read here line by line without the launcher's own reader.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/text_decoding.h"
#include "host/process_wide.h"
#include "host/unifont.h"
#include "tests/test_support.h"
#include "video/font.h"

namespace iconbook {

inline constexpr const char* kInstalledUnifont = "/usr/share/unifont/unifont.hex";

// While it lives, the launcher reads its Unifont from `path` afresh, as a new process would;
// then the next reading is afresh again, from the installed file.
class ScopedUnifontFile {
 public:
  explicit ScopedUnifontFile(const std::string& path = kUnifontPath) {
    process_wide.unifont = UnifontFile{};
    process_wide.unifont.path = path;
  }
  ~ScopedUnifontFile() { process_wide.unifont = UnifontFile{}; }
  ScopedUnifontFile(const ScopedUnifontFile&) = delete;
  ScopedUnifontFile& operator=(const ScopedUnifontFile&) = delete;
};

// A glyph as rows of '#' (ink) and '.' (paper), 8 or 16 wide.
using GlyphRows = std::vector<std::string>;

// Each character's hexadecimal digits as the installed file gives them.
inline const std::map<char32_t, std::string>& InstalledUnifontGlyphs() {
  static const std::map<char32_t, std::string> glyphs = [] {
    std::map<char32_t, std::string> read;
    std::ifstream in(kInstalledUnifont);
    std::string line;
    while (std::getline(in, line)) {
      const auto colon = line.find(':');
      if (colon == std::string::npos) continue;
      read[static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16))] =
          line.substr(colon + 1);
    }
    return read;
  }();
  return glyphs;
}

inline GlyphRows UnifontRows(const std::string& digits) {
  const std::size_t per_row = digits.size() / 16;
  GlyphRows rows;
  for (std::size_t r = 0; r < 16; ++r) {
    const auto bits = std::stoul(digits.substr(r * per_row, per_row), nullptr, 16);
    std::string row;
    for (std::size_t b = per_row * 4; b-- > 0;) row += (bits >> b) & 1 ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// The unifont package is part of what the launcher needs (tools/install-deps.sh).
inline ::testing::AssertionResult UnifontInstalled() {
  if (!InstalledUnifontGlyphs().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << kInstalledUnifont << " is missing: install the unifont package (tools/install-deps.sh)";
}

inline GlyphRows OwnFontRows(const std::uint8_t* glyph) {
  GlyphRows rows;
  for (int r = 0; r < 16; ++r) {
    std::string row;
    for (int b = 0; b < 8; ++b) row += (glyph[r] >> (7 - b)) & 1 ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// Whether our own font draws the character: every character code page 437 shows (the
// controls' pictures too) and every character from the blank to U+017F but DEL and the C1
// controls (ASCII, Latin-1, Latin Extended-A).
inline bool InOwnFont(char32_t c) {
  if (c >= 0x20 && c <= 0x17F && c != 0x7F && !(c >= 0x80 && c < 0xA0)) return true;
  for (int b = 1; b <= 0xFF; ++b)
    if (Cp437Picture(static_cast<unsigned char>(b)) == c) return true;
  return false;
}

// What the character should show: our own font gives ASCII (a control as its DOS picture)
// and the characters above, Unifont the rest, and a character neither has is the box.
inline GlyphRows ExpectedGlyph(char32_t c, bool with_unifont = true) {
  if (c < 0x80) return OwnFontRows(Glyph(static_cast<unsigned char>(c)));
  if (InOwnFont(c)) {
    if (const std::uint8_t* own = OwnGlyph(c)) return OwnFontRows(own);
    ADD_FAILURE() << "our own font does not draw U+" << std::hex << static_cast<unsigned>(c);
  }
  const auto& unifont = InstalledUnifontGlyphs();
  if (const auto found = unifont.find(c); with_unifont && found != unifont.end())
    return UnifontRows(found->second);
  return OwnFontRows(MissingGlyph());
}

inline std::string CodePoint(char32_t c) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

// The cells the characters should take: one each, two for a wide Unifont glyph.
inline int ExpectedCells(std::u32string_view text, bool with_unifont = true) {
  int cells = 0;
  for (const char32_t c : text)
    cells += static_cast<int>(ExpectedGlyph(c, with_unifont)[0].size()) / 8;
  return cells;
}

// "" when the cells of the row from `column` on show the characters, each in its own cells
// (two for a wide glyph); else where the first difference is.
inline std::string TextMismatch(const PixelAt& at, int row, int column, std::u32string_view text,
                                bool with_unifont = true) {
  int x = 8 * (column - 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const GlyphRows glyph = ExpectedGlyph(text[i], with_unifont);
    for (int r = 0; r < 16; ++r)
      for (std::size_t b = 0; b < glyph[static_cast<std::size_t>(r)].size(); ++b) {
        const int expected = glyph[static_cast<std::size_t>(r)][b] == '#' ? 15 : 0;
        if (at(x + static_cast<int>(b), 16 * (row - 1) + r) != expected)
          return "character " + std::to_string(i) + " (" + CodePoint(text[i]) + "), glyph row " +
                 std::to_string(r) + ", pixel " + std::to_string(b);
      }
    x += static_cast<int>(glyph[0].size());
  }
  return "";
}

}  // namespace iconbook
