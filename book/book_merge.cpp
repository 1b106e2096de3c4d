#include "book/book_merge.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "book/book_file.h"
#include "book/book_identity.h"
#include "book/kept_book.h"
#include "machine/channels.h"
#include "pictures/picture.h"

namespace iconbook {

namespace {

bool SameContent(const StoredIcon& a, const StoredIcon& b) {
  return a.picture == b.picture && a.program == b.program && a.directory == b.directory &&
         a.extra == b.extra;
}

std::vector<StoredIcon> PageIcons(const Book& book, std::size_t page) {
  std::vector<StoredIcon> icons;
  for (const IconBlockPlace& icon : book.pages[page].icons)
    icons.push_back(ReadIconBlock(book, icon));
  return icons;
}

std::vector<StoredIcon> MemoryIcons(const Page& page) {
  std::vector<StoredIcon> icons;
  for (int i = 1; i <= page.IconCount; ++i) icons.push_back(TableIcon(page, i));
  return icons;
}

void SetMemoryIcons(KeptBook& kept, Page& page, const std::vector<StoredIcon>& icons) {
  ResizeIconTable(page, static_cast<int>(icons.size()));
  page.IconCount = static_cast<std::int16_t>(icons.size());
  for (std::size_t n = 1; n <= icons.size(); ++n)
    SetTableIcon(kept, page, static_cast<int>(n), icons[n - 1]);
}

}  // namespace

std::optional<std::size_t> FindPage(const Book& book, const std::string& title, int place) {
  std::optional<std::size_t> found;
  for (std::size_t p = 0; p < book.pages.size(); ++p) {
    if (TitleOf(book, book.pages[p]) != title) continue;
    const auto distance = [place](std::size_t at) {
      return std::abs(static_cast<int>(at) - place);
    };
    if (!found || distance(p) < distance(*found)) found = p;
  }
  return found;
}

std::vector<StoredIcon> MergedIcons(const std::vector<StoredIcon>& base,
                                    const std::vector<StoredIcon>& mine,
                                    const std::vector<StoredIcon>& theirs) {
  // Which icon of mine each icon first read became: the same in every field first, then the
  // same but for its place (a drag).
  std::vector<int> mine_of(base.size(), -1);
  std::vector<bool> mine_used(mine.size(), false);
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t b = 0; b < base.size(); ++b) {
      if (mine_of[b] >= 0) continue;
      for (std::size_t m = 0; m < mine.size(); ++m)
        if (!mine_used[m] &&
            (pass == 0 ? SameIcon(base[b], mine[m]) : SameContent(base[b], mine[m]))) {
          mine_of[b] = static_cast<int>(m);
          mine_used[m] = true;
          break;
        }
    }
  std::vector<StoredIcon> merged = theirs;
  std::vector<bool> claimed(merged.size(), false);
  // Each icon the user moved goes where the user put it, in the other side's copy of it: the
  // one unchanged since, else the one with its picture and place (its program altered), else
  // the one with its fields (moved there too: the user's place wins).
  for (std::size_t b = 0; b < base.size(); ++b) {
    if (mine_of[b] < 0) continue;
    const StoredIcon& moved = mine[static_cast<std::size_t>(mine_of[b])];
    if (moved.x == base[b].x && moved.y == base[b].y) continue;
    const auto matches = [&](const StoredIcon& t, int pass) {
      if (pass == 0) return SameIcon(t, base[b]);
      if (pass == 1) return t.picture == base[b].picture && t.x == base[b].x && t.y == base[b].y;
      return SameContent(t, base[b]);
    };
    bool placed = false;
    for (int pass = 0; pass < 3 && !placed; ++pass)
      for (std::size_t t = 0; t < merged.size() && !placed; ++t)
        if (!claimed[t] && matches(merged[t], pass)) {
          merged[t].x = moved.x;
          merged[t].y = moved.y;
          claimed[t] = placed = true;
        }
  }
  // Icons of the user's that were never in the book the page came from stay too.
  for (std::size_t m = 0; m < mine.size(); ++m)
    if (!mine_used[m]) merged.insert(merged.begin(), mine[m]);
  return merged;
}

CatchUp CatchUpWithBook(KeptBook& kept, Page& page, Book& book, bool saves_page) {
  if (!ChangedSinceSeen(kept, book.identity, *book.bytes)) {
    if (kept.seen.bytes && *kept.seen.bytes == *book.bytes) RememberBookSeen(kept, book);
    return CatchUp::Unchanged;
  }
  const Book base = ParseBook(kept.seen.bytes);
  const int place = page.CurrentPage - 1;
  const bool had_page = place >= 0 && place < static_cast<int>(base.pages.size());
  const std::vector<StoredIcon> base_icons =
      had_page ? PageIcons(base, static_cast<std::size_t>(place)) : std::vector<StoredIcon>{};
  const std::vector<StoredIcon> mine = MemoryIcons(page);
  // Only a page the session shows from that book holds changes of the user's.
  const bool showing =
      had_page && TitleOf(base, base.pages[static_cast<std::size_t>(place)]) == page.PageTitle;
  const bool changed =
      showing && (mine.size() != base_icons.size() ||
                  !std::equal(mine.begin(), mine.end(), base_icons.begin(), SameIcon));
  RememberBookSeen(kept, book);
  page.PageCount = static_cast<std::int16_t>(book.pages.size());
  if (const std::optional<std::size_t> found = FindPage(book, page.PageTitle, place)) {
    const std::vector<StoredIcon> theirs = PageIcons(book, *found);
    SetMemoryIcons(kept, page, changed ? MergedIcons(base_icons, mine, theirs) : theirs);
    page.CurrentPage = static_cast<std::int16_t>(*found + 1);
    return saves_page && !changed ? CatchUp::NothingToSave : CatchUp::Followed;
  }
  if (!showing || (saves_page && !changed)) {
    // Gone on the other side, and nothing of the user's on it: the page at its place is shown.
    const int last = static_cast<int>(book.pages.size());
    page.CurrentPage = static_cast<std::int16_t>(std::max(1, std::min(page.CurrentPage + 0, last)));
    if (last > 0) {
      page.PageTitle = TitleOf(book, book.pages[static_cast<std::size_t>(page.CurrentPage - 1)]);
      SetMemoryIcons(kept, page, PageIcons(book, static_cast<std::size_t>(page.CurrentPage - 1)));
    }
    return saves_page ? CatchUp::NothingToSave : CatchUp::Followed;
  }
  // The user's page, as the user has it, after everything the other side wrote.
  const std::string title = page.PageTitle;
  RewriteBook(kept, page, [&kept, &title, &mine](const Book& now, const Page&, int out) {
    const std::string& bytes = *now.bytes;
    WriteText(kept.machine, out, bytes);
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
      WriteText(kept.machine, out, "\r\n");
    WriteItem(kept.machine, out, title);
    WriteLine(kept.machine, out, "{");
    for (const StoredIcon& icon : mine) WriteIconBlock(kept, out, icon);
    WriteLine(kept.machine, out, "}");
  });
  book = ReadBook();
  RememberBookSeen(kept, book);
  page.PageCount = static_cast<std::int16_t>(book.pages.size());
  page.CurrentPage = page.PageCount;
  kept.seen.notice = "book.dat was changed elsewhere and no longer holds the page \"" + title +
                     "\": your page is kept as the last page.";
  return CatchUp::PageKept;
}

}  // namespace iconbook
