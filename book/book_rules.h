#pragma once
// What the book can hold, written once beside its grammar (book/book_file.h): which texts can
// become an item that reads back the same, and how many pages and icons its 16-bit numbers
// count. The page and icon commands, the import and the sample book all ask here.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace iconbook {

// The page and icon numbers are 16-bit: a bigger book would wrap them, showing pages that are
// not there and writing a negative page number. A book holds at most this many pages, and a
// page this many icons.
inline constexpr int kMostPagesOrIcons = std::numeric_limits<std::int16_t>::max();
// The largest book.dat read: some hundred thousand icons. A larger file is no book a person
// made, and reading it would take seconds and gigabytes.
inline constexpr std::size_t kLargestBookBytes = 64 * 1024 * 1024;

// Where a text is to stand in the book.
enum class TextUse { PageTitle, Program, Directory, Picture };

// Why a text cannot stand there; Nothing when it can. Blanks around a text are never kept by
// the book's reader, so callers trim them first.
enum class CannotHold {
  Nothing,
  ControlCharacter,  // a line end would split the item; any other would break a line later
  Bracket,           // a title holding one of []{}(), which mark the book's blocks
  Comma,             // the reader ends an item at a comma (a picture's name is quoted instead)
  LeadingQuote,      // the reader takes a quoted item without its quotes
  Marker,            // an item that reads as a block's mark: "]" in an icon, any of [ ] { } as
                     // a picture
};

CannotHold WhyBookCannotHold(std::string_view text, TextUse use);
inline bool BookCanHold(std::string_view text, TextUse use) {
  return WhyBookCannotHold(text, use) == CannotHold::Nothing;
}

}  // namespace iconbook
