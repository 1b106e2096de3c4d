#include "host/unifont.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "base/text.h"
#include "host/host_files.h"
#include "host/process.h"
#include "host/process_wide.h"

namespace iconbook {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Where each line's glyph starts, by character; lines that are not "CODE:DIGITS" are passed
// over, and of a character given twice the first line counts.
std::vector<std::pair<char32_t, std::size_t>> IndexGlyphs(const std::string& hex) {
  std::vector<std::pair<char32_t, std::size_t>> glyphs;
  glyphs.reserve(hex.size() / 40);
  for (std::size_t start = 0; start < hex.size();) {
    std::size_t end = hex.find('\n', start);
    if (end == std::string::npos) end = hex.size();
    char32_t character = 0;
    std::size_t i = start;
    for (; i < end && i - start < 6 && HexDigit(hex[i]) >= 0; ++i)
      character = character * 16 + static_cast<char32_t>(HexDigit(hex[i]));
    if (i > start && i < end && hex[i] == ':') glyphs.emplace_back(character, i + 1);
    start = end + 1;
  }
  const auto by_character = [](const auto& a, const auto& b) { return a.first < b.first; };
  // Debian's file comes sorted; any other is sorted here.
  if (!std::is_sorted(glyphs.begin(), glyphs.end(), by_character))
    std::stable_sort(glyphs.begin(), glyphs.end(), by_character);
  glyphs.erase(std::unique(glyphs.begin(), glyphs.end(),
                           [](const auto& a, const auto& b) { return a.first == b.first; }),
               glyphs.end());
  return glyphs;
}

UnifontFile& ReadOnce() {
  UnifontFile& font = process_wide.unifont;
  if (font.read) return font;
  font.read = true;
  std::optional<std::string> hex = ReadHostFile(font.path);
  if (!hex) {
    // No package is no fault: the characters show as boxes. Any other failure is told.
    if (errno != ENOENT)
      std::fprintf(stderr,
                   "iconbook: cannot read the font '%s': %s; characters outside iconbook's own "
                   "font show as boxes\n",
                   Printable(font.path).c_str(), SystemReason(errno).c_str());
    return font;
  }
  font.hex = std::move(*hex);
  font.glyphs = IndexGlyphs(font.hex);
  return font;
}

// The glyph whose digits start at `at`; nullopt when they are not 32 or 64 hexadecimal digits.
std::optional<UnifontGlyph> ParseGlyph(const std::string& hex, std::size_t at) {
  std::size_t end = at;
  while (end < hex.size() && HexDigit(hex[end]) >= 0) ++end;
  const std::size_t digits = end - at;
  if (digits != 32 && digits != 64) return std::nullopt;
  UnifontGlyph glyph;
  glyph.width = digits == 32 ? 8 : 16;
  const std::size_t per_row = digits / 16;
  for (std::size_t r = 0; r < 16; ++r) {
    unsigned bits = 0;
    for (std::size_t k = 0; k < per_row; ++k)
      bits = bits * 16 + static_cast<unsigned>(HexDigit(hex[at + r * per_row + k]));
    glyph.rows[r] = static_cast<std::uint16_t>(per_row == 2 ? bits << 8 : bits);
  }
  return glyph;
}

}  // namespace

std::optional<UnifontGlyph> UnifontGlyphOf(char32_t character) {
  const UnifontFile& font = ReadOnce();
  const auto found =
      std::lower_bound(font.glyphs.begin(), font.glyphs.end(), character,
                       [](const auto& glyph, char32_t wanted) { return glyph.first < wanted; });
  if (found == font.glyphs.end() || found->first != character) return std::nullopt;
  return ParseGlyph(font.hex, found->second);
}

}  // namespace iconbook
