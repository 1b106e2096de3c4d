#include "machine/field_scan.h"

#include "base/text.h"

namespace iconbook {

namespace {

// The length of the line end at pos: 2 for CR LF, 1 for LF or a lone CR (as old Macintosh
// editors end lines), 0 for none.
std::size_t LineEndAt(std::string_view data, std::size_t pos) {
  if (pos >= data.size()) return 0;
  if (data[pos] == '\n') return 1;
  if (data[pos] == '\r') return pos + 1 < data.size() && data[pos + 1] == '\n' ? 2 : 1;
  return 0;
}

// Moves past the next comma or line end, whichever comes first; nothing else is read.
// Returns the length of the line end passed, 0 for a comma or the end of the data.
std::size_t SkipToDelimiter(std::string_view data, std::size_t& pos, int& line) {
  while (pos < data.size()) {
    if (data[pos] == ',') {
      ++pos;
      return 0;
    }
    if (const std::size_t end = LineEndAt(data, pos)) {
      pos += end;
      ++line;
      return end;
    }
    ++pos;
  }
  return 0;
}

}  // namespace

ScannedField ScanField(std::string_view data, std::size_t& pos, int& line) {
  const bool at_line_start = pos == 0 || data[pos - 1] == '\n' || data[pos - 1] == '\r';
  const std::size_t first = pos;
  while (pos < data.size() && IsBlank(data[pos])) ++pos;

  if (pos < data.size() && data[pos] == '"') {
    // A quoted field ends at its closing quote; one that has none on its line ends with the
    // line, so that a stray quote cannot swallow the rest of the file.
    const std::size_t start = pos + 1;
    std::size_t close = start;
    while (close < data.size() && data[close] != '"' && data[close] != '\n' && data[close] != '\r')
      ++close;
    const std::string_view text = data.substr(start, close - start);
    pos = close < data.size() && data[close] == '"' ? close + 1 : close;
    SkipToDelimiter(data, pos, line);
    return {text, false};
  }

  const std::size_t start = pos;
  // The plain run: most of a book, so only the three bytes that can end it are looked at.
  while (pos < data.size()) {
    const char ch = data[pos];
    if (ch == ',' || ch == '\n' || ch == '\r') break;
    ++pos;
  }
  const std::size_t stop = pos;
  std::size_t end = stop;
  while (end > start && IsBlank(data[end - 1])) --end;
  const std::string_view text = data.substr(start, end - start);
  const std::size_t line_end = SkipToDelimiter(data, pos, line);
  return {text, at_line_start && first == start && end == stop && line_end == 2};
}

}  // namespace iconbook
