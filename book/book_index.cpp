#include "book/book_index.h"

#include "base/fatal.h"
#include "book/book_encoding.h"
#include "book/book_items.h"

namespace iconbook {

namespace {

// The full reading names the first fault exactly as every reading of the book does.
[[noreturn]] void Refuse(const std::shared_ptr<const std::string>& bytes) {
  ParseBook(bytes);
  Fatal("book.dat: its blocks do not nest");
}

// The line a position just past an item's delimiter stands on.
int LineAfter(std::string_view data, const ScannedItem& item) {
  const char last = item.end > 0 ? data[item.end - 1] : '\0';
  return item.line + (item.end > item.begin && (last == '\n' || last == '\r') ? 1 : 0);
}

// The grammar as the full reading walks it: outside a page every item may be a title and the
// "{" after one opens its page; inside a page "[" opens an icon; an icon's first four fields
// may hold anything but "]".
class PageIndexer {
 public:
  // `bytes` for the full reading's report, `data` the bytes the items are views into.
  PageIndexer(const std::shared_ptr<const std::string>& bytes, std::string_view data,
              std::vector<PageSpan>& pages)
      : bytes_(bytes), data_(data), pages_(pages) {}

  void operator()(const ScannedItem& item) {
    // Only a bracket alone shapes the book; most items are not one.
    const char bracket = item.text.size() == 1 ? item.text[0] : '\0';
    switch (within_) {
      case Within::Nothing:
        if (bracket != '{') {
          as_written_ = as_written_ && item.as_written;
        } else {
          page_ = PageSpan{};
          page_.has_title = has_previous_;
          if (has_previous_) {
            page_.title = previous_.text;
            page_.title_line = previous_.line;
            page_.begin = previous_.begin;
          } else {
            page_.begin = item.begin;
          }
          page_.open = item.begin;
          page_.open_line = item.line;
          page_.gap_as_written = as_written_;
          as_written_ = item.as_written;
          within_ = Within::Page;
        }
        break;
      case Within::Page:
        as_written_ = as_written_ && item.as_written;
        if (bracket == '}') {
          page_.close = item.begin;
          page_.close_line = item.line;
          page_.end = item.end;
          page_.end_line = LineAfter(data_, item);
          page_.block_as_written = as_written_;
          as_written_ = true;
          pages_.push_back(page_);
          within_ = Within::Nothing;
        } else if (bracket == '{') {
          Refuse(bytes_);
        } else if (bracket == '[') {
          fields_ = 0;
          within_ = Within::Icon;
        }
        break;
      case Within::Icon:
        as_written_ = as_written_ && item.as_written;
        if (bracket == ']') {
          ++page_.icons;
          within_ = Within::Page;
        } else if (++fields_ > 4 && (bracket == '[' || bracket == '{' || bracket == '}')) {
          Refuse(bytes_);
        }
        break;
    }
    previous_ = {item.text, item.line, item.begin};
    has_previous_ = true;
  }

  // Whether the items after the last page are all in their written form; a block still open
  // at the end is refused.
  bool Finish() {
    if (within_ != Within::Nothing) Refuse(bytes_);
    return as_written_;
  }

 private:
  struct Previous {
    std::string_view text;
    int line;
    std::size_t begin;
  };
  enum class Within { Nothing, Page, Icon };

  const std::shared_ptr<const std::string>& bytes_;
  std::string_view data_;
  std::vector<PageSpan>& pages_;
  Within within_ = Within::Nothing;
  Previous previous_{};
  bool has_previous_ = false;
  PageSpan page_;
  std::size_t fields_ = 0;
  bool as_written_ = true;
};

void AppendRewritten(std::string& out, std::string_view data, std::size_t from, std::size_t to,
                     bool as_written) {
  if (as_written)
    out.append(data.substr(from, to - from));
  else
    AppendItemsAsWritten(out, data, from, to);
}

// The line ends within the bytes, as the field reader counts them: CR LF as one.
long LineEnds(std::string_view bytes) {
  long ends = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
      ++ends;
  return ends;
}

}  // namespace

BookIndex IndexBook(std::shared_ptr<const std::string> bytes) {
  BookIndex book;
  book.bytes = std::move(bytes);
  const std::string_view data = *book.bytes;
  // About 140 bytes a page in a book of a few icons a page.
  book.pages.reserve(data.size() / 128 + 1);
  PageIndexer indexer(book.bytes, data, book.pages);
  ForEachItem(data, TextStartOfBook(data), data.size(), 1, indexer);
  book.tail_as_written = indexer.Finish();
  return book;
}

Book PageItems(const BookIndex& book, std::size_t page) {
  const PageSpan& span = book.pages[page];
  return ParseBook(book.bytes, span.begin, span.end,
                   span.has_title ? span.title_line : span.open_line);
}

BookIndex ReplacePageBlock(const BookIndex& book, std::size_t page, std::string_view block) {
  const std::string_view data = *book.bytes;
  const std::vector<PageSpan>& pages = book.pages;
  auto bytes = std::make_shared<std::string>();
  std::string& out = *bytes;
  out.reserve(data.size() + block.size());
  // The items are written, as every rewrite writes them; a byte-order mark is none.
  const std::size_t text_start = TextStartOfBook(data);
  std::vector<PageSpan> spans;
  spans.reserve(pages.size());
  // The titles point into the new bytes once they stop growing; until then, where they begin.
  std::vector<std::size_t> titles;
  const auto title_at = [](const PageSpan& span, const char* base) {
    return span.has_title ? static_cast<std::size_t>(span.title.data() - base) : 0;
  };
  titles.reserve(pages.size());
  bool whole = true;  // every span could be carried over or made again within its own region
  for (std::size_t i = 0; i < pages.size() && whole; ++i) {
    const PageSpan& old = pages[i];
    const std::size_t old_from = i == 0 ? text_start : pages[i - 1].end;
    const int old_line = i == 0 ? 1 : pages[i - 1].end_line;
    const std::size_t new_from = out.size();
    const int new_line = i == 0 ? 1 : spans.back().end_line;
    // A title outside its page's region (a page right after another, without a title line
    // of its own) is read again with the whole book.
    whole = old.begin >= old_from;
    if (i != page && old.gap_as_written && old.block_as_written) {
      out.append(data.substr(old_from, old.end - old_from));
      PageSpan span = old;
      for (std::size_t* at : {&span.begin, &span.open, &span.close, &span.end})
        *at = *at - old_from + new_from;
      for (int* line : {&span.title_line, &span.open_line, &span.close_line, &span.end_line})
        *line = *line - old_line + new_line;
      titles.push_back(old.has_title ? title_at(old, data.data()) - old_from + new_from : 0);
      spans.push_back(span);
      continue;
    }
    if (i == page) {
      AppendRewritten(out, data, old_from, old.open, old.gap_as_written);
      out.append(block);
    } else {
      AppendItemsAsWritten(out, data, old_from, old.end);
    }
    // The region made anew is indexed anew: one page, from the item after the page before.
    std::vector<PageSpan> made;
    // Only for a report, which a region rewritten from a book that was read cannot need.
    const auto no_bytes = std::make_shared<const std::string>();
    PageIndexer indexer(no_bytes, out, made);
    ForEachItem(out, new_from, out.size(), new_line, indexer);
    whole = whole && made.size() == 1 && made[0].begin >= new_from;
    if (!whole) break;
    titles.push_back(title_at(made[0], out.data()));
    spans.push_back(made[0]);
  }
  BookIndex saved;
  if (whole) {
    const std::size_t tail = pages.empty() ? text_start : pages.back().end;
    const std::size_t new_tail = out.size();
    AppendRewritten(out, data, tail, data.size(), book.tail_as_written);
    bool tail_as_written = true;
    if (!book.tail_as_written)
      ForEachItem(out, new_tail, out.size(), 1, [&tail_as_written](const ScannedItem& item) {
        tail_as_written = tail_as_written && item.as_written;
      });
    saved.tail_as_written = tail_as_written;
    for (std::size_t i = 0; i < spans.size(); ++i)
      if (spans[i].has_title)
        spans[i].title = std::string_view(out).substr(titles[i], spans[i].title.size());
    saved.pages = std::move(spans);
    saved.bytes = std::move(bytes);
    return saved;
  }
  // The rare book that cannot be carried over page by page is written the slow way and read
  // again whole.
  out.clear();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const PageSpan& old = pages[i];
    const std::size_t old_from = i == 0 ? text_start : pages[i - 1].end;
    if (i == page) {
      AppendRewritten(out, data, old_from, old.open, false);
      out.append(block);
    } else {
      AppendRewritten(out, data, old_from, old.end, false);
    }
  }
  AppendRewritten(out, data, pages.empty() ? text_start : pages.back().end, data.size(), false);
  return IndexBook(std::move(bytes));
}

BookIndex SplicedIndex(const BookIndex& book, std::shared_ptr<const std::string> bytes,
                       std::size_t at, std::size_t removed, std::size_t inserted) {
  const std::string_view old_data = *book.bytes;
  const std::string_view data = *bytes;
  const std::vector<PageSpan>& pages = book.pages;
  const std::size_t text_start = TextStartOfBook(old_data);
  const auto whole = [&bytes] { return IndexBook(std::move(bytes)); };
  if (at < text_start || TextStartOfBook(data) != text_start || at + removed > old_data.size() ||
      data.size() != old_data.size() - removed + inserted)
    return whole();
  // Where page k's region begins: just past the page before, or at the text's start.
  const auto region = [&](std::size_t k) { return k == 0 ? text_start : pages[k - 1].end; };
  const auto region_line = [&](std::size_t k) { return k == 0 ? 1 : pages[k - 1].end_line; };
  // The pages read again are those whose regions the change touches, from a region that begins
  // before the change to one that begins past it: the bytes just before either edge are then
  // the same in both books, and so is how the reading goes on from there.
  std::size_t first = 0;
  while (first < pages.size() && pages[first].end < at) ++first;
  std::size_t past = first + 1;
  while (past < pages.size() && region(past) <= at + removed) ++past;
  past = std::min(past, pages.size());
  const std::size_t from = region(first);
  const bool to_the_end = past == pages.size();
  const std::size_t old_to = to_the_end ? old_data.size() : region(past);
  const std::ptrdiff_t shift =
      static_cast<std::ptrdiff_t>(inserted) - static_cast<std::ptrdiff_t>(removed);
  const std::size_t to = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(old_to) + shift);
  // A page whose title stands in the region before its own (a "{" right after a "}") is read
  // with the whole book.
  if (!to_the_end && pages[past].begin < old_to) return whole();

  std::vector<PageSpan> made;
  PageIndexer indexer(bytes, data, made);
  std::size_t last_end = from;
  ForEachItem(data, from, to, region_line(first), [&](const ScannedItem& item) {
    indexer(item);
    last_end = item.end;
  });
  const bool tail_as_written = indexer.Finish();
  if (to_the_end ? false : last_end != to) return whole();
  if (!made.empty() && !made.front().has_title && from != text_start) return whole();
  if (!to_the_end && (made.empty() || made.back().end != to)) return whole();

  BookIndex spliced;
  spliced.bytes = std::move(bytes);
  spliced.tail_as_written = to_the_end ? tail_as_written : book.tail_as_written;
  std::vector<PageSpan>& spans = spliced.pages;
  spans.reserve(pages.size() - (past - first) + made.size());
  const auto into_new = [&](std::string_view title, std::ptrdiff_t by) {
    const std::ptrdiff_t offset = title.data() - old_data.data() + by;
    return data.substr(static_cast<std::size_t>(offset), title.size());
  };
  for (std::size_t k = 0; k < first; ++k) {
    spans.push_back(pages[k]);
    if (spans.back().has_title) spans.back().title = into_new(pages[k].title, 0);
  }
  spans.insert(spans.end(), made.begin(), made.end());
  const int lines = static_cast<int>(LineEnds(data.substr(from, to - from)) -
                                     LineEnds(old_data.substr(from, old_to - from)));
  for (std::size_t k = past; k < pages.size(); ++k) {
    PageSpan span = pages[k];
    for (std::size_t* place : {&span.begin, &span.open, &span.close, &span.end})
      *place = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(*place) + shift);
    for (int* line : {&span.title_line, &span.open_line, &span.close_line, &span.end_line})
      *line += lines;
    if (span.has_title) span.title = into_new(pages[k].title, shift);
    spans.push_back(span);
  }
  return spliced;
}

}  // namespace iconbook
