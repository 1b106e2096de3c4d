#include "platform/field_scan.h"

namespace iconbook {

namespace {

bool IsBlank(char ch) {
  return ch == ' ' || ch == '\t';
}

// The length of the line end at pos: 2 for CR LF, 1 for LF, 0 for none.
std::size_t LineEndAt(std::string_view data, std::size_t pos) {
  if (pos >= data.size()) return 0;
  if (data[pos] == '\n') return 1;
  if (data[pos] == '\r' && pos + 1 < data.size() && data[pos + 1] == '\n') return 2;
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
  const bool at_line_start = pos == 0 || data[pos - 1] == '\n';
  const std::size_t first = pos;
  while (pos < data.size() && IsBlank(data[pos])) ++pos;

  if (pos < data.size() && data[pos] == '"') {
    const std::size_t start = pos + 1;
    std::size_t close = data.find('"', start);
    if (close == std::string_view::npos) close = data.size();
    const std::string_view text = data.substr(start, close - start);
    for (const char ch : text)
      if (ch == '\n') ++line;
    pos = close < data.size() ? close + 1 : close;
    SkipToDelimiter(data, pos, line);
    return {text, false};
  }

  const std::size_t start = pos;
  // The plain run: most of a book, so only the three bytes that can end it are looked at.
  while (pos < data.size()) {
    const char ch = data[pos];
    if (ch == ',' || ch == '\n' || (ch == '\r' && LineEndAt(data, pos) == 2)) break;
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
