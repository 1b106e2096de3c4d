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
  OwnFile file = ReadOwnFile(copy, kLargestBookBytes, {.instructions = true});
  if (!file.bytes) Fatal("cannot read " + copy + ": " + file.why);
  return ParseBook(std::make_shared<const std::string>(std::move(*file.bytes)));
}

// The pointers lead into `copy`, which must outlive them. A page the copy holds twice is listed
// twice.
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

namespace {

// Whether a lower-case name is a sync tool's copy of the file `stem` + `extension`: Syncthing's
// STEM.sync-conflict-*EXT, the "conflicted copy" names, Unison's "STEM (conflict...)EXT" and
// its backups .bak.N.STEMEXT.
bool IsCopyOf(const std::string& lower, const std::string& stem, const std::string& extension) {
  if (lower.starts_with(".bak.") && lower.ends_with("." + stem + extension)) return true;
  if (!lower.starts_with(stem) || !lower.ends_with(extension) ||
      lower.size() <= stem.size() + extension.size())
    return false;
  const std::string middle =
      lower.substr(stem.size(), lower.size() - stem.size() - extension.size());
  return middle.starts_with(".sync-conflict-") ||
         (middle.starts_with(" (") && middle.ends_with(")") &&
          (middle.find("conflicted copy") != std::string::npos ||
           middle.starts_with(" (conflict")));
}

// The journal's names: undo.~~ and undo1.~~ to undo99.~~, their stems "undo" and a number.
std::string JournalStemOf(const std::string& lower) {
  if (!lower.starts_with("undo")) return "";
  std::size_t end = 4;
  while (end < lower.size() && end < 6 && lower[end] >= '0' && lower[end] <= '9') ++end;
  return lower.substr(0, end);
}

}  // namespace

bool IsConflictCopyName(const std::string& name) {
  const std::string lower = ToLower(name);
  return lower != kBookFile && IsCopyOf(lower, "book", ".dat");
}

bool IsJournalCopyName(const std::string& name) {
  const std::string lower = ToLower(name);
  if (lower.starts_with(".bak.")) {
    const std::size_t dot = lower.find('.', 5);
    if (dot == std::string::npos) return false;
    const std::string file = lower.substr(dot + 1);
    return !JournalStemOf(file).empty() && file == JournalStemOf(file) + ".~~";
  }
  const std::string stem = JournalStemOf(lower);
  return !stem.empty() && IsCopyOf(lower, stem, ".~~");
}

void TidyJournalCopies() {
  const auto entries = ListHostDirectory(".", true);
  if (!entries) return;
  for (const HostEntry& entry : *entries)
    if (entry.regular && !entry.link && IsJournalCopyName(entry.name)) RemoveFile(entry.name);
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
  // Tries "x.old", then "x.old-2" up to "x.old-99", and gives up when none can be taken.
  for (int n = 1; n < 100; ++n) {
    const std::string aside = copy + ".old" + (n == 1 ? "" : "-" + std::to_string(n));
    if (RenameIfAbsent(copy, aside)) return true;
  }
  return false;
}

}  // namespace iconbook
