#include "book/icon_search.h"

#include <algorithm>
#include <span>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "base/text.h"
#include "base/text_decoding.h"
#include "book/book_cache.h"
#include "book/book_index.h"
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

bool FoldsToUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
char AsciiLower(char c) {
  return FoldsToUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Where the folded ASCII text `wanted` stands next in [from, to) of the bytes, without regard to
// case; npos when nowhere. Sixteen places at a time are looked at for its first two letters.
std::size_t FindAsciiFolded(std::string_view data, std::size_t from, std::size_t to,
                            std::string_view wanted) {
  const std::size_t n = wanted.size();
  if (to > data.size() || to < from || to - from < n) return std::string_view::npos;
  const std::size_t last = to - n;  // the last place it can begin
  const auto matches_at = [&](std::size_t at) {
    for (std::size_t k = 0; k < n; ++k)
      if (AsciiLower(data[at + k]) != wanted[k]) return false;
    return true;
  };
  std::size_t at = from;
#ifdef __SSE2__
  const char second = n > 1 ? wanted[1] : '\0';
  const __m128i first_lower = _mm_set1_epi8(wanted[0]),
                first_upper = _mm_set1_epi8(AsciiUpper(wanted[0]));
  const __m128i second_lower = _mm_set1_epi8(second),
                second_upper = _mm_set1_epi8(AsciiUpper(second));
  for (; at + 17 <= to && at + 15 <= last; at += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data.data() + at));
    __m128i hits =
        _mm_or_si128(_mm_cmpeq_epi8(here, first_lower), _mm_cmpeq_epi8(here, first_upper));
    if (n > 1) {
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data.data() + at + 1));
      hits = _mm_and_si128(hits, _mm_or_si128(_mm_cmpeq_epi8(next, second_lower),
                                              _mm_cmpeq_epi8(next, second_upper)));
    }
    for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); mask != 0;
         mask &= mask - 1) {
      const std::size_t place = at + static_cast<std::size_t>(__builtin_ctz(mask));
      if (matches_at(place)) return place;
    }
  }
#endif
  for (; at <= last; ++at)
    if (matches_at(at)) return at;
  return std::string_view::npos;
}

// Whether the book's bytes can be searched as they stand for a text: an ASCII one, in a book
// holding no character whose fold is ASCII (the Kelvin sign, the long s). A program line is
// its bytes as they stand, so a page whose bytes do not hold the text has no icon that does.
bool SearchableAsItStands(std::string_view data, std::string_view wanted) {
  return !wanted.empty() && IsAscii(wanted) &&
         data.find("\xE2\x84\xAA") == std::string_view::npos &&
         data.find("\xC5\xBF") == std::string_view::npos;
}

// The first icon of pages [first, stop) (from 1) whose program line holds `wanted`, looked for
// in the book's bytes: only the pages where the text stands are read, at most `pages_left` of
// them (a text that stands in every page's pictures or directories); past that, the search
// gives up, and the index is made.
struct BytesSearch {
  std::optional<FoundIcon> found;
  bool gave_up = false;
};
BytesSearch FindInBytes(const BookIndex& book, std::string_view wanted, int first, int stop,
                        int& pages_left) {
  const std::string_view data = *book.bytes;
  const std::vector<PageSpan>& pages = book.pages;
  if (first >= stop) return {};
  const std::size_t to = pages[static_cast<std::size_t>(stop - 2)].end;
  std::size_t at = pages[static_cast<std::size_t>(first - 1)].open;
  for (;;) {
    const std::size_t hit = FindAsciiFolded(data, at, to, wanted);
    if (hit == std::string_view::npos) return {};
    // The page whose block holds it, if any: the first that ends past it.
    const auto page = static_cast<std::size_t>(
        std::upper_bound(pages.begin(), pages.end(), hit,
                         [](std::size_t place, const PageSpan& span) { return place < span.end; }) -
        pages.begin());
    if (hit < pages[page].open) {
      at = hit + 1;  // a title, or what stands between pages
      continue;
    }
    if (--pages_left < 0) return {std::nullopt, true};
    const Book items = PageItems(book, page);
    const std::span<const IconBlockPlace> icons = items.pages.front().icons;
    for (std::size_t i = 0; i < icons.size(); ++i)
      if (Folded(ReadIconBlock(items, icons[i]).program).find(wanted) != std::string::npos)
        return {FoundIcon{static_cast<int>(page) + 1, static_cast<int>(i) + 1}};
    at = pages[page].end;
  }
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
  // A text the bytes can be searched for as they stand costs a pass over them, as grep's does,
  // and no index; any other is looked for in the index of every icon's folded line.
  bool in_bytes = !kept.cache.find && SearchableAsItStands(*book->bytes, wanted);
  const auto make_index = [&] {
    in_bytes = false;
    if (!kept.cache.find)
      kept.cache.find = std::make_shared<const FindIndex>(BuildFindIndex(*book));
  };
  if (!in_bytes) make_index();
  // Pages read for a look at their icons before the index is worth its making.
  int pages_left = 64;
  const int pages = static_cast<int>(book->pages.size());
  if (from < 1 || from > pages) from = 1;
  // Pages [first, last) in order, from 1: the book's text up to the page shown, that page as
  // IconTable holds it, then the book's text on after it.
  auto search = [&](int first, int last) -> std::optional<FoundIcon> {
    for (int page = first; page < last;) {
      const int stop =
          shown.CurrentPage >= page && shown.CurrentPage < last ? shown.CurrentPage : last;
      if (in_bytes) {
        const BytesSearch looked = FindInBytes(*book, wanted, page, stop, pages_left);
        if (looked.found) return looked.found;
        if (looked.gave_up) {
          make_index();
          continue;  // these pages again, in the index
        }
      } else {
        const FindIndex& index = *kept.cache.find;
        const std::string_view part = PagesText(index, static_cast<std::size_t>(page - 1),
                                                static_cast<std::size_t>(stop - 1));
        if (const std::size_t at = part.find(wanted); at != std::string_view::npos)
          return IconAt(index, static_cast<std::size_t>(part.data() - index.folded.data()) + at);
      }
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
