#include "book/book_index.h"

#include "base/fatal.h"
#include "book/book_items.h"

namespace iconbook {

namespace {

// The full reading names the first fault exactly as every reading of the book does.
[[noreturn]] void Refuse(const std::shared_ptr<const std::string>& bytes) {
  ParseBook(bytes);
  Fatal("book.dat: its blocks do not nest");
}

}  // namespace

BookIndex IndexBook(std::shared_ptr<const std::string> bytes) {
  BookIndex book;
  book.bytes = std::move(bytes);
  const std::string_view data = *book.bytes;
  // The grammar as the full reading walks it: outside a page every item may be a title and
  // the "{" after one opens its page; inside a page "[" opens an icon; an icon's first four
  // fields may hold anything but "]".
  enum class Within { Nothing, Page, Icon } within = Within::Nothing;
  ScannedItem previous;
  bool has_previous = false;
  PageSpan page;
  std::size_t fields = 0;
  bool region_as_written = true;
  ForEachItem(data, 0, data.size(), 1, [&](const ScannedItem& item) {
    switch (within) {
      case Within::Nothing:
        if (item.text != "{") {
          region_as_written = region_as_written && item.as_written;
        } else {
          page = PageSpan{};
          page.has_title = has_previous;
          if (has_previous) {
            page.title = previous.text;
            page.title_line = previous.line;
          }
          page.begin = has_previous ? previous.begin : item.begin;
          page.gap_as_written = region_as_written;
          region_as_written = item.as_written;
          page.open = item.begin;
          page.open_line = item.line;
          within = Within::Page;
        }
        break;
      case Within::Page:
        region_as_written = region_as_written && item.as_written;
        if (item.text == "}") {
          page.end = item.end;
          page.block_as_written = region_as_written;
          region_as_written = true;
          book.pages.push_back(page);
          within = Within::Nothing;
        } else if (item.text == "{") {
          Refuse(book.bytes);
        } else if (item.text == "[") {
          fields = 0;
          within = Within::Icon;
        }
        break;
      case Within::Icon:
        region_as_written = region_as_written && item.as_written;
        if (item.text == "]") {
          ++page.icons;
          within = Within::Page;
        } else if (++fields > 4 && (item.text == "[" || item.text == "{" || item.text == "}")) {
          Refuse(book.bytes);
        }
        break;
    }
    previous = item;
    has_previous = true;
  });
  if (within != Within::Nothing) Refuse(book.bytes);
  book.tail_as_written = region_as_written;
  return book;
}

Book PageItems(const BookIndex& book, std::size_t page) {
  const PageSpan& span = book.pages[page];
  return ParseBook(book.bytes, span.begin, span.end,
                   span.has_title ? span.title_line : span.open_line);
}

}  // namespace iconbook
