#pragma once
// Texts measured as the screen shows them: in text cells, one a character and two for a wide
// glyph (video/font.h), never in bytes. Every place that centres, cuts or moves a cursor
// along a text counts with these.

#include <string>
#include <string_view>
#include <vector>

namespace iconbook {

// The mark in the last cell of a text cut short: the double right angle of our own font.
inline constexpr char32_t kCutMark = U'\u00BB';

int TextCells(std::u32string_view characters);
// A text's cells, its bytes read by the text rule (base/text_decoding.h).
int TextCells(std::string_view text);
// The first characters that fit in `cells` cells; a wide character that would reach past
// them is left out whole.
std::u32string FittingCells(std::u32string_view characters, int cells);
// How many bytes of the text's first (or last) characters fit in `cells` cells; the text's own
// bytes are kept, whichever way they are read.
std::size_t LeadingBytesInCells(std::string_view text, int cells);
std::size_t TrailingBytesInCells(std::string_view text, int cells);
// The characters whole when they fit in `cells` cells; else as many as fit before the last
// cell, and the cut mark in it.
std::u32string CutToCells(std::u32string_view characters, int cells);
// As CutToCells, but keeping the last characters, the cut mark in the first cell: for a path,
// whose end says the most.
std::u32string CutStartToCells(std::u32string_view characters, int cells);
// The text folded into lines of at most `cells` cells: at the last blank that fits, else (a
// long path) at the last character that fits, at least one character a line; blanks at a fold
// are dropped.
std::vector<std::string> FoldToCells(const std::string& text, int cells);

}  // namespace iconbook
