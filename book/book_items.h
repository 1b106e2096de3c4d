#pragma once
// The items of book.dat one after another, as the field reader delimits them, over the bytes in
// memory: a line that is one item in its written form (most of a book) is taken whole, others
// field by field. Both the index of the pages and the full reading go through here, so they
// cannot disagree about an item.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/field_scan.h"

namespace iconbook {

struct ScannedItem {
  std::string_view text;
  int line = 0;             // the line it began on
  bool as_written = false;  // see ScannedField
  std::size_t begin = 0;    // where its scan began (leading blanks included)
  std::size_t end = 0;      // just past its delimiter
};

namespace book_items_detail {
// The bytes that end a plain run of a field, and the blanks a field's edges must not be.
inline bool EndsPlainRun(char ch) {
  return ch == ',' || ch == '\n' || ch == '\r';
}
inline bool IsBlank(char ch) {
  return ch == ' ' || ch == '\t';
}
}  // namespace book_items_detail

// Calls visit(item) for each item beginning in [from, to) of data, in order; `to` must be
// where an item begins or the end, and `line` the line `from` stands on.
template <class Visit>
void ForEachItem(std::string_view data, std::size_t from, std::size_t to, int line, Visit&& visit) {
  using namespace book_items_detail;
  std::size_t pos = from;
  while (pos < to) {
    if (pos == 0 || data[pos - 1] == '\n' || data[pos - 1] == '\r') {
      // A line holding one field with nothing to drop around it, ended by CR LF, is that
      // field as written: the field reader would give the same, only slower.
      std::size_t i = pos;
      while (i < data.size() && !EndsPlainRun(data[i])) ++i;
      if (i + 1 < data.size() && data[i] == '\r' && data[i + 1] == '\n' &&
          (i == pos || (data[pos] != '"' && !IsBlank(data[pos]) && !IsBlank(data[i - 1])))) {
        visit(ScannedItem{data.substr(pos, i - pos), line, true, pos, i + 2});
        pos = i + 2;
        ++line;
        continue;
      }
    }
    const std::size_t begin = pos;
    const int at = line;
    const ScannedField field = ScanField(data, pos, line);
    visit(ScannedItem{field.text, at, field.as_written, begin, pos});
  }
}

// Appends to `out` what rewriting the items in [from, to) one a line gives (CopyItems): items
// in their written form as their bytes stand, each other one as WriteItem writes it.
void AppendItemsAsWritten(std::string& out, std::string_view data, std::size_t from,
                          std::size_t to);

}  // namespace iconbook
