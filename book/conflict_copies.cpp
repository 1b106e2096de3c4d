#include "book/conflict_copies.h"

#include <algorithm>
#include <memory>

#include "base/desk_files.h"
#include "base/fatal.h"
#include "base/text.h"
#include "book/book_cache.h"
#include "book/book_index.h"
#include "book/book_rules.h"
#include "book/kept_book.h"
#include "host/host_files.h"
#include "machine/channels.h"

namespace iconbook {

namespace {

// A page as a text of its title and its icons' fields, to tell which pages two books share.
std::string PageKey(const Book& book, const PagePlace& page) {
  std::string key = TitleOf(book, page);
  for (const IconBlockPlace& place : page.icons) {
    const StoredIcon icon = ReadIconBlock(book, place);
    key += '\n' + icon.picture + '\t' + std::to_string(icon.x) + '\t' + std::to_string(icon.y) +
           '\t' + icon.program + '\t' + icon.directory;
    for (const std::string& extra : icon.extra) key += '\t' + extra;
  }
  return key;
}

// Read as the book is: only a plain file of this user's that no one else can write, never
// through a link a name like a copy's may be.
Book ReadCopy(const std::string& copy) {
  OwnFile file = ReadOwnFile(copy, kLargestBookBytes, true);
  if (!file.bytes) Fatal("cannot read " + copy + ": " + file.why);
  return ParseBook(std::make_shared<const std::string>(std::move(*file.bytes)));
}

std::vector<const PagePlace*> MissingPages(const Book& book, const Book& copy) {
  std::vector<std::string> held;
  for (const PagePlace& page : book.pages) held.push_back(PageKey(book, page));
  std::vector<const PagePlace*> missing;
  for (const PagePlace& page : copy.pages)
    if (std::find(held.begin(), held.end(), PageKey(copy, page)) == held.end())
      missing.push_back(&page);
  return missing;
}

}  // namespace

bool IsConflictCopyName(const std::string& name) {
  const std::string lower = ToLower(name);
  if (lower.starts_with(".bak.") && lower.ends_with(".book.dat")) return true;
  if (!lower.starts_with("book") || !lower.ends_with(".dat") || lower == kBookFile) return false;
  const std::string middle = lower.substr(4, lower.size() - 8);
  return middle.starts_with(".sync-conflict-") ||
         (middle.starts_with(" (") && middle.ends_with(")") &&
          (middle.find("conflicted copy") != std::string::npos ||
           middle.starts_with(" (conflict")));
}

std::vector<std::string> FindConflictCopies() {
  std::vector<std::string> copies;
  const auto entries = ListHostDirectory(".", true);
  if (!entries) return copies;
  for (const HostEntry& entry : *entries)
    if (entry.regular && !entry.link && IsConflictCopyName(entry.name))
      copies.push_back(entry.name);
  std::sort(copies.begin(), copies.end());
  return copies;
}

int PagesToAdd(const std::string& copy) {
  return static_cast<int>(MissingPages(ReadBook(), ReadCopy(copy)).size());
}

Written AddPagesFrom(KeptBook& kept, const Page& shown, const std::string& copy) {
  const Book other = ReadCopy(copy);
  // Named for its undo step; the added pages start after the book's last.
  const ChangeNamed named(kept, "Add Pages from " + copy,
                          static_cast<int>(CurrentBook(kept)->pages.size()) + 1);
  return RewriteBook(kept, shown, [&kept, &other](const Book& book, const Page&, int out) {
    const std::string& bytes = *book.bytes;
    WriteText(kept.machine, out, bytes);
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
      WriteText(kept.machine, out, "\r\n");
    for (const PagePlace* page : MissingPages(book, other)) {
      WriteItem(kept.machine, out, TitleOf(other, *page));
      WriteLine(kept.machine, out, "{");
      for (const IconBlockPlace& icon : page->icons)
        WriteIconBlock(kept, out, ReadIconBlock(other, icon));
      for (const std::size_t stray : page->strays)
        WriteItem(kept.machine, out, other.items[stray].text);
      WriteLine(kept.machine, out, "}");
    }
  });
}

bool SetCopyAside(const std::string& copy) {
  for (int n = 1; n < 100; ++n) {
    const std::string aside = copy + ".old" + (n == 1 ? "" : "-" + std::to_string(n));
    if (RenameIfAbsent(copy, aside)) return true;
  }
  return false;
}

}  // namespace iconbook
