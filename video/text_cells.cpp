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

namespace {

// The bytes of the UTF-8 sequence a byte leads; 1 for a byte that leads none.
std::size_t SequenceLength(unsigned char lead) {
  return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// The character of a valid UTF-8 sequence.
char32_t Utf8Character(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) return lead;
  char32_t value = lead & (0x7Fu >> sequence.size());
  for (std::size_t k = 1; k < sequence.size(); ++k)
    value = (value << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3Fu);
  return value;
}

}  // namespace

std::vector<std::string> FoldToCells(const std::string& text, int cells) {
  // Each line is measured as the rest of the text from its start reads by the text rule
  // (base/text_decoding.h): as UTF-8 when that rest is valid UTF-8, else byte by byte. Which
  // rests are is found once, from the end, so the folding costs the text's length, not its
  // square.
  const std::string_view all = text;
  std::vector<char> utf8_from(all.size() + 1, 0);
  utf8_from[all.size()] = 1;
  for (std::size_t i = all.size(); i-- > 0;) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(all[i]));
    utf8_from[i] = i + length <= all.size() && IsValidUtf8(all.substr(i, length)) &&
                   utf8_from[i + length] != 0;
  }
  // How many bytes of the characters from `start` fit in the cells.
  const auto leading_bytes = [&](std::size_t start) {
    const bool utf8 = utf8_from[start] != 0;
    std::size_t end = start;
    for (int used = 0; end < all.size();) {
      const std::size_t length =
          utf8 ? SequenceLength(static_cast<unsigned char>(all[end])) : std::size_t{1};
      const char32_t character = utf8 ? Utf8Character(all.substr(end, length))
                                      : Cp437Character(static_cast<unsigned char>(all[end]));
      used += CellsOf(character);
      if (used > cells) break;
      end += length;
    }
    return end - start;
  };
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < all.size();) {
    const std::string_view rest = all.substr(start);
    std::size_t take = leading_bytes(start);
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
    start += next;
    while (start < all.size() && all[start] == ' ') ++start;
  }
  return lines;
}

}  // namespace iconbook
