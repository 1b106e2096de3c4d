#include "book/icon_search.h"

#include <algorithm>
#include <string_view>

#include "base/text.h"
#include "base/text_decoding.h"
#include "book/book_cache.h"
#include "book/book_items.h"

namespace iconbook {

namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A text as the search compares it: case folded, in UTF-8. Most program lines are ASCII, whose
// fold is their lower case.
std::string Folded(std::string_view text) {
  if (IsAscii(text)) return ToLower(std::string(text));
  return EncodeUtf8(FoldCase(DecodeText(text)));
}

// Folded(text) added to `to`: an ASCII text in place, with no text of its own on the way, as
// the index takes every icon's line at once.
void AppendFolded(std::string& to, std::string_view text) {
  if (!IsAscii(text)) {
    to += Folded(text);
    return;
  }
  const std::size_t from = to.size();
  to.append(text);
  for (std::size_t i = from; i < to.size(); ++i)
    if (to[i] >= 'A' && to[i] <= 'Z') to[i] = static_cast<char>(to[i] - 'A' + 'a');
}

// The index's text of the icons of pages [first, last), counted from 0.
std::string_view PagesText(const FindIndex& index, std::size_t first, std::size_t last) {
  const auto start = [&index](std::size_t page) {
    const std::size_t icon = index.page_icons[page];
    return icon < index.icon_starts.size() ? index.icon_starts[icon] : index.folded.size();
  };
  const std::size_t from = start(first), to = start(last);
  return std::string_view(index.folded).substr(from, to - from);
}

// The page (from 1) and the icon on it (from 1) whose text holds the index's byte `at`.
FoundIcon IconAt(const FindIndex& index, std::size_t at) {
  const auto icon = static_cast<std::size_t>(
      std::upper_bound(index.icon_starts.begin(), index.icon_starts.end(), at) -
      index.icon_starts.begin() - 1);
  // Pages without icons share their first icon's number with the page after them.
  const auto page = static_cast<std::size_t>(
      std::upper_bound(index.page_icons.begin(), index.page_icons.end(), icon) -
      index.page_icons.begin() - 1);
  return {static_cast<int>(page) + 1, static_cast<int>(icon - index.page_icons[page]) + 1};
}

}  // namespace

FindIndex BuildFindIndex(const BookIndex& book) {
  FindIndex index;
  const std::string_view data = *book.bytes;
  index.page_icons.reserve(book.pages.size() + 1);
  // About a tenth of a book is its program lines.
  index.folded.reserve(data.size() / 8);
  for (const PageSpan& page : book.pages) {
    index.page_icons.push_back(index.icon_starts.size());
    // The program line is an icon's third field after its "["; an icon without one has "".
    bool in_icon = false;
    std::size_t field = 0;
    ForEachItem(data, page.open, page.end, page.open_line, [&](const ScannedItem& item) {
      if (!in_icon) {
        if (item.text != "[") return;
        in_icon = true;
        field = 0;
        index.icon_starts.push_back(index.folded.size());
      } else if (item.text == "]") {
        in_icon = false;
        index.folded.push_back('\0');
      } else if (++field == 3) {
        AppendFolded(index.folded, item.text);
      }
    });
  }
  index.page_icons.push_back(index.icon_starts.size());
  return index;
}

std::optional<FoundIcon> FindIconByProgram(KeptBook& kept, const Page& shown,
                                           const std::string& text, int from) {
  const std::string wanted = Folded(text);
  auto shown_match = [&shown, &wanted]() -> std::optional<FoundIcon> {
    for (int i = 1; i <= shown.IconCount; ++i)
      if (Folded(shown.IconProgram[static_cast<std::size_t>(i)]).find(wanted) != std::string::npos)
        return FoundIcon{shown.CurrentPage, i};
    return std::nullopt;
  };
  // The usual case, a find begun on the page shown that matches there, costs only its icons.
  if (from == shown.CurrentPage && shown.CurrentPage >= 1 && shown.CurrentPage <= shown.PageCount)
    if (const auto found = shown_match()) return found;

  const std::shared_ptr<const BookIndex> book = CurrentBook(kept);
  if (!kept.cache.find) kept.cache.find = std::make_shared<const FindIndex>(BuildFindIndex(*book));
  const FindIndex& index = *kept.cache.find;
  const int pages = static_cast<int>(book->pages.size());
  if (from < 1 || from > pages) from = 1;
  // Pages [first, last) in order, from 1: the book's text up to the page shown, that page as
  // IconTable holds it, then the book's text on after it.
  auto search = [&](int first, int last) -> std::optional<FoundIcon> {
    for (int page = first; page < last;) {
      const int stop =
          shown.CurrentPage >= page && shown.CurrentPage < last ? shown.CurrentPage : last;
      const std::string_view part =
          PagesText(index, static_cast<std::size_t>(page - 1), static_cast<std::size_t>(stop - 1));
      if (const std::size_t at = part.find(wanted); at != std::string_view::npos)
        return IconAt(index, static_cast<std::size_t>(part.data() - index.folded.data()) + at);
      if (stop == last) return std::nullopt;
      if (const auto found = shown_match()) return found;
      page = stop + 1;
    }
    return std::nullopt;
  };
  if (const auto found = search(from, pages + 1)) return found;
  return search(1, from);
}

}  // namespace iconbook
