// unifont.hex as the launcher reads it for the characters its own font lacks, on any file: each
// glyph the index finds is read, and so are characters it may lack. A glyph is one text cell
// or two, and one of one cell has nothing right of its eighth column.

#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "host/process_wide.h"
#include "host/unifont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace iconbook;
  PrepareScratch();
  WriteInput("unifont.hex", data, size);
  // The font as a new process would read it, from this file.
  process_wide.unifont = UnifontFile{};
  process_wide.unifont.path = "unifont.hex";
  const auto check = [](char32_t character) {
    const std::optional<UnifontGlyph> glyph = UnifontGlyphOf(character);
    if (!glyph) return;
    if (glyph->width != 8 && glyph->width != 16) std::abort();
    if (glyph->width == 8)
      for (const std::uint16_t row : glyph->rows)
        if ((row & 0xFF) != 0) std::abort();
  };
  for (const char32_t character : {U'\0', U'A', U'\u00E9', U'\uFFFF', U'\U0010FFFF', U'\xFFFFFF'})
    check(character);
  const std::vector<std::pair<char32_t, std::size_t>> glyphs = process_wide.unifont.glyphs;
  for (std::size_t i = 0; i < glyphs.size() && i < 512; ++i) check(glyphs[i].first);
  return 0;
}
