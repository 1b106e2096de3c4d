#include "book/icon_move.h"

#include <optional>

#include "book/book_merge.h"
#include "book/book_rules.h"
#include "book/kept_book.h"

namespace iconbook {

namespace {

// The index of the page in this book: at its number when the title is still there, else the
// page of that title nearest to it.
std::optional<std::size_t> PageIndexIn(const Book& book, const PageNamed& page) {
  const int at = page.number - 1;
  if (at >= 0 && at < static_cast<int>(book.pages.size()) &&
      TitleOf(book, book.pages[static_cast<std::size_t>(at)]) == page.title)
    return static_cast<std::size_t>(at);
  return FindPage(book, page.title, at);
}

bool SameFields(const StoredIcon& a, const StoredIcon& b) {
  return a.picture == b.picture && a.program == b.program && a.directory == b.directory &&
         a.extra == b.extra;
}

// The icon's block on the page: the same in every field first, else the same but for its place
// (moved there by a drag saved meanwhile).
const IconBlockPlace* IconOnPage(const Book& book, std::size_t page, const StoredIcon& icon) {
  const auto& icons = book.pages[page].icons;
  for (const bool exact : {true, false})
    for (const IconBlockPlace& block : icons) {
      const StoredIcon stored = ReadIconBlock(book, block);
      if (exact ? SameIcon(stored, icon) : SameFields(stored, icon)) return &block;
    }
  return nullptr;
}

}  // namespace

namespace {

MoveOutcome Refusal(const Book& book, const std::optional<std::size_t>& to) {
  if (!to) return MoveOutcome::PageGone;
  if (book.pages[*to].icons.size() >= static_cast<std::size_t>(kMostPagesOrIcons))
    return MoveOutcome::PageFull;
  return MoveOutcome::Moved;
}

}  // namespace

Moved MoveIconToPage(KeptBook& kept, const Page& shown, const IconMove& move) {
  // A move that cannot be made writes nothing at all.
  {
    const Book now = ReadBook();
    if (const MoveOutcome refused = Refusal(now, PageIndexIn(now, move.to));
        refused != MoveOutcome::Moved)
      return {{BookWrite::Saved, shown}, refused};
  }
  MoveOutcome outcome = MoveOutcome::Moved;
  int to_number = 0;
  Moved moved;
  moved.written = RewriteBook(kept, shown, [&](const Book& book, const Page&, int out) {
    // The book read here may be newer still: the same check on it.
    const std::optional<std::size_t> to = PageIndexIn(book, move.to);
    outcome = Refusal(book, to);
    if (outcome != MoveOutcome::Moved) return CopyItems(kept, book, out, 0, book.items.size());
    to_number = static_cast<int>(*to) + 1;
    const std::optional<std::size_t> from = PageIndexIn(book, move.from);
    const IconBlockPlace* gone =
        from && *from != *to ? IconOnPage(book, *from, move.icon) : nullptr;
    StoredIcon landed = move.icon;
    landed.x = move.x;
    landed.y = move.y;
    // First in its new page, so it lies on top there; the old block is left out.
    const std::size_t insert_at = book.pages[*to].open + 1;
    if (gone == nullptr) {
      CopyItems(kept, book, out, 0, insert_at);
      WriteIconBlock(kept, out, landed);
      return CopyItems(kept, book, out, insert_at, book.items.size());
    }
    if (insert_at <= gone->picture) {
      CopyItems(kept, book, out, 0, insert_at);
      WriteIconBlock(kept, out, landed);
      CopyItems(kept, book, out, insert_at, gone->picture);
      return CopyItems(kept, book, out, gone->close + 1, book.items.size());
    }
    CopyItems(kept, book, out, 0, gone->picture);
    CopyItems(kept, book, out, gone->close + 1, insert_at);
    WriteIconBlock(kept, out, landed);
    CopyItems(kept, book, out, insert_at, book.items.size());
  });
  moved.outcome = outcome;
  moved.to = to_number;
  return moved;
}

PageNamed PageNumbered(KeptBook& kept, int n) {
  if (n < 1 || n > CountPages(kept)) return {};
  Page page;
  page.CurrentPage = static_cast<std::int16_t>(n);
  return {n, LocatePage(kept, page).PageTitle};
}

}  // namespace iconbook
