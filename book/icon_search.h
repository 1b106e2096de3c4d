#pragma once
// Finding an icon anywhere in the book by a piece of its program line.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace iconbook {

struct KeptBook;
struct Page;
struct BookIndex;

struct FoundIcon {
  int page = 0;   // 1 to PageCount
  int entry = 0;  // the icon's number on its page, 1 first
};

// Every icon's program line as a search sees it (case folded, UTF-8), one after another with a
// NUL between, and where each page's begin: kept with the book between keystrokes.
struct FindIndex {
  std::string folded;
  std::vector<std::size_t> icon_starts;  // where each icon's text begins, in book order
  std::vector<std::size_t> page_icons;   // per page, its first icon's number in icon_starts
};

FindIndex BuildFindIndex(const BookIndex& book);

// The first icon, from page `from` on and round the book back to the page before it, whose
// program line contains `text` without regard to case; pages in order, icons in page order.
// The page shown is searched as IconTable holds it, the others as book.dat does. When the page
// shown is the first to search and holds a match, the book is not looked at.
std::optional<FoundIcon> FindIconByProgram(KeptBook& kept, const Page& shown,
                                           const std::string& text, int from);

}  // namespace iconbook
