#include "video/text_cells.h"

#include "base/text_decoding.h"
#include "video/font.h"

namespace iconbook {

int TextCells(std::u32string_view characters) {
  int cells = 0;
  for (const char32_t c : characters) cells += CellsOf(c);
  return cells;
}

int TextCells(std::string_view text) {
  return TextCells(DecodeText(text));
}

std::u32string FittingCells(std::u32string_view characters, int cells) {
  std::size_t count = 0;
  for (int used = 0; count < characters.size(); ++count) {
    used += CellsOf(characters[count]);
    if (used > cells) break;
  }
  return std::u32string(characters.substr(0, count));
}

std::size_t LeadingBytesInCells(std::string_view text, int cells) {
  const std::u32string characters = DecodeText(text);
  const std::vector<std::size_t> bounds = CharacterBounds(text);
  std::size_t count = 0;
  for (int used = 0; count < characters.size(); ++count) {
    used += CellsOf(characters[count]);
    if (used > cells) break;
  }
  return bounds[count];
}

std::size_t TrailingBytesInCells(std::string_view text, int cells) {
  const std::u32string characters = DecodeText(text);
  const std::vector<std::size_t> bounds = CharacterBounds(text);
  std::size_t first = characters.size();
  for (int used = 0; first > 0; --first) {
    used += CellsOf(characters[first - 1]);
    if (used > cells) break;
  }
  return text.size() - bounds[first];
}

std::u32string CutToCells(std::u32string_view characters, int cells) {
  if (TextCells(characters) <= cells) return std::u32string(characters);
  if (cells < 1) return U"";
  std::u32string cut = FittingCells(characters, cells - 1);
  // A wide character that did not fit leaves a cell, kept blank so the mark is last.
  cut.append(static_cast<std::size_t>(cells - 1 - TextCells(cut)), U' ');
  return cut + kCutMark;
}

std::u32string CutStartToCells(std::u32string_view characters, int cells) {
  if (TextCells(characters) <= cells) return std::u32string(characters);
  if (cells < 1) return U"";
  std::size_t first = characters.size();
  for (int used = 0; first > 0; --first) {
    used += CellsOf(characters[first - 1]);
    if (used > cells - 1) break;
  }
  std::u32string kept(characters.substr(first));
  const std::u32string blanks(static_cast<std::size_t>(cells - 1 - TextCells(kept)), U' ');
  return kCutMark + blanks + kept;
}

std::vector<std::string> FoldToCells(const std::string& text, int cells) {
  std::vector<std::string> lines;
  std::string_view rest = text;
  while (!rest.empty()) {
    std::size_t take = LeadingBytesInCells(rest, cells);
    if (take == 0) take = 1;  // a wide character in a one-cell line: never stuck
    std::size_t next = take;
    if (take < rest.size()) {
      const std::size_t blank = rest.substr(0, take + 1).find_last_of(' ');
      if (blank != std::string_view::npos && blank > 0) {
        take = blank;
        next = blank + 1;
      }
    }
    lines.emplace_back(rest.substr(0, take));
    rest.remove_prefix(next);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
  return lines;
}

}  // namespace iconbook
