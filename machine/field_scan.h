#pragma once
// How a sequential file's text is cut into fields, over bytes already in memory: the one
// definition both the channels' reader and the book's in-place reader use, so that they can
// never disagree about where an item begins and ends.

#include <cstddef>
#include <string_view>

namespace iconbook {

struct ScannedField {
  std::string_view text;  // a view into the scanned bytes
  // The field stood alone on its line, nothing dropped around it, and the line ended in
  // CR LF: writing the field as a line of its own gives back exactly the bytes it came from.
  bool as_written = false;
};

// The field that starts at pos, which must lie before the end. Leading blanks are skipped; a
// field starting with a double quote runs to the next double quote on its line, or to the
// line's end when there is none; any other runs to the next comma or line end (CR LF, LF or a
// lone CR) with trailing blanks dropped. pos moves past the field's delimiter, line past every
// line end crossed.
ScannedField ScanField(std::string_view data, std::size_t& pos, int& line);

}  // namespace iconbook
