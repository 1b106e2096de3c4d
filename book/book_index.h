#pragma once
// book.dat as the page turns need it: one pass over the bytes finds every page and checks
// how the blocks nest, keeping for each page only where it stands, its title and how many
// icons it holds. The items of a page are read only when that page is shown (PageItems).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "book/book_file.h"

namespace iconbook {

struct PageSpan {
  bool has_title = false;  // a "{" as the book's very first item has none
  std::string_view title;  // a view into the book's bytes
  int title_line = 0;
  std::size_t begin = 0;  // where the title item's scan begins; the "{"'s without a title
  std::size_t open = 0;   // where the "{" item's scan begins
  int open_line = 0;
  std::size_t close = 0;  // where the "}" item's scan begins
  int close_line = 0;
  std::size_t end = 0;  // just past the "}" item's delimiter
  int end_line = 0;     // the line `end` stands on
  std::size_t icons = 0;
  // Every item between the page before (or the book's start) and this page's "{" is in its
  // written form, and so is every item of the block: a rewrite copies those bytes as they stand.
  bool gap_as_written = true;
  bool block_as_written = true;
  bool operator==(const PageSpan&) const = default;
};

struct BookIndex {
  std::shared_ptr<const std::string> bytes;
  std::vector<PageSpan> pages;
  // The items after the last page are in their written form too.
  bool tail_as_written = true;
};

// Indexes the bytes; a book whose blocks do not nest ends the run with ReadBook's report.
BookIndex IndexBook(std::shared_ptr<const std::string> bytes);

// The items of one page, its title through its "}", read as a book of that one page.
Book PageItems(const BookIndex& book, std::size_t page);

// The book a save of page `page` writes, its block replaced by `block` and the rest as a
// rewrite of every item writes it, indexed: the pages copied as they stood keep their places,
// moved, without a second pass over their bytes.
BookIndex ReplacePageBlock(const BookIndex& book, std::size_t page, std::string_view block);

// The index of `bytes`, which are the book's bytes with the `removed` bytes at `at` replaced by
// `inserted` ones (an undo step taken in memory): the pages away from the change are carried
// over, moved by the one difference, and only the pages about it are read again; the whole of
// the bytes only when the change touches what the pages around it begin with.
BookIndex SplicedIndex(const BookIndex& book, std::shared_ptr<const std::string> bytes,
                       std::size_t at, std::size_t removed, std::size_t inserted);

}  // namespace iconbook
