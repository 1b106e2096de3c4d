#pragma once
// The items of book.dat one after another, as the field reader delimits them, over the bytes in
// memory: a line that is one item in its written form (most of a book) is taken whole, others
// field by field. Both the index of the pages and the full reading go through here, so they
// cannot disagree about an item.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text.h"
#include "machine/field_scan.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace iconbook {

struct ScannedItem {
  std::string_view text;
  int line = 0;             // the line it began on
  bool as_written = false;  // see ScannedField
  std::size_t begin = 0;    // where its scan began (leading blanks included)
  std::size_t end = 0;      // just past its delimiter
};

namespace book_items_detail {
// The bytes that end a plain run of a field (the blanks a field's edges must not be are
// base/text.h's IsBlank).
inline bool EndsPlainRun(char ch) {
  return ch == ',' || ch == '\n' || ch == '\r';
}
// Finds the bytes that end a plain run, in blocks of 64 whose hits are found at once where the
// processor can: a book's lines are short and many, so a look per line would cost more than
// the line.
class PlainRunEnds {
 public:
  explicit PlainRunEnds(std::string_view data) : data_(data) {}

  // The first byte from i on that ends a plain run, or the end of the data.
  std::size_t From(std::size_t i) {
    for (;;) {
      const std::size_t block = i & ~std::size_t{63};
      if (block + 64 > data_.size()) break;
      Load(block);
      if (const std::uint64_t ahead = (comma_ | cr_ | lf_) >> (i - block))
        return i + static_cast<std::size_t>(__builtin_ctzll(ahead));
      i = block + 64;
    }
    while (i < data_.size() && !EndsPlainRun(data_[i])) ++i;
    return i;
  }

  // Whether a CR LF stands at i, a byte From gave: told by the block's hits when it holds both
  // bytes, so that the next line's start does not wait for a read of the bytes.
  bool CrLfAt(std::size_t i) const {
    const std::size_t at = i - block_;
    if (block_ != kNone && at < 63) return ((cr_ >> at) & (lf_ >> (at + 1)) & 1) != 0;
    return i + 1 < data_.size() && data_[i] == '\r' && data_[i + 1] == '\n';
  }

 private:
  static constexpr std::size_t kNone = ~std::size_t{0};

  void Load(std::size_t block) {
    if (block == block_) return;
    block_ = block;
    comma_ = cr_ = lf_ = 0;
#ifdef __SSE2__
    const __m128i comma = _mm_set1_epi8(','), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (int k = 0; k < 4; ++k) {
      const __m128i chunk =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(data_.data() + block + 16 * k));
      const auto bits = [&chunk, k](__m128i byte) {
        return static_cast<std::uint64_t>(
                   static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, byte))))
               << (16 * k);
      };
      comma_ |= bits(comma);
      cr_ |= bits(cr);
      lf_ |= bits(lf);
    }
#else
    for (std::size_t k = 0; k < 64; ++k) {
      const char ch = data_[block + k];
      comma_ |= std::uint64_t{ch == ','} << k;
      cr_ |= std::uint64_t{ch == '\r'} << k;
      lf_ |= std::uint64_t{ch == '\n'} << k;
    }
#endif
  }

  std::string_view data_;
  std::size_t block_ = kNone;
  std::uint64_t comma_ = 0, cr_ = 0, lf_ = 0;
};
}  // namespace book_items_detail

// Calls visit(item) for each item beginning in [from, to) of data, in order; `to` must be
// where an item begins or the end, and `line` the line `from` stands on.
template <class Visit>
void ForEachItem(std::string_view data, std::size_t from, std::size_t to, int line, Visit&& visit) {
  using namespace book_items_detail;
  PlainRunEnds run_ends(data);
  std::size_t pos = from;
  bool line_start = pos == 0 || data[pos - 1] == '\n' || data[pos - 1] == '\r';
  while (pos < to) {
    if (line_start) {
      // A line holding one field with nothing to drop around it, ended by CR LF, is that
      // field as written: the field reader would give the same, only slower.
      const std::size_t i = run_ends.From(pos);
      if (run_ends.CrLfAt(i) &&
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
    line_start = pos > 0 && pos <= data.size() && (data[pos - 1] == '\n' || data[pos - 1] == '\r');
  }
}

// Appends to `out` what rewriting the items in [from, to) one a line gives (CopyItems): items
// in their written form as their bytes stand, each other one as WriteItem writes it.
void AppendItemsAsWritten(std::string& out, std::string_view data, std::size_t from,
                          std::size_t to);

}  // namespace iconbook
