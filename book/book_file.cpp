#include "book/book_file.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/desk_files.h"
#include "base/fatal.h"
#include "book/book_cache.h"
#include "book/book_encoding.h"
#include "book/book_identity.h"
#include "book/book_index.h"
#include "book/book_items.h"
#include "book/book_merge.h"
#include "book/book_rules.h"
#include "book/kept_book.h"
#include "book/trusted_book.h"
#include "book/undo_journal.h"
#include "machine/channels.h"
#include "machine/commands.h"
#include "machine/dos_path.h"
#include "machine/field_scan.h"
#include "machine/machine.h"
#include "machine/replace_file.h"
#include "pictures/picture.h"

namespace iconbook {

namespace {

// The default book is written whole beside and moved into place only while nothing has the
// name, so a book.dat that appeared meanwhile is never replaced; false then.
bool CreateDefaultBook(KeptBook& kept) {
  const int channel = FreeChannel(kept.machine);
  OpenChannel(kept.machine, kScratchFile, channel, ChannelMode::Output);
  WriteLine(kept.machine, channel, "Kavel");
  WriteLine(kept.machine, channel, "{");
  WriteLine(kept.machine, channel, "}");
  CloseChannelDurably(kept.machine, channel);
  return RenameIfAbsent(kScratchFile, kBookFile);
}

// Whether the text holds the book's items, one for one, however they are laid out.
bool HoldsTheSameItems(const Book& book, std::string_view data) {
  std::size_t pos = 0;
  int line = 1;
  std::size_t i = 0;
  for (; pos < data.size(); ++i)
    if (i >= book.items.size() || ScanField(data, pos, line).text != book.items[i].text)
      return false;
  return i == book.items.size();
}

[[noreturn]] void Malformed(const BookItem& where, const std::string& what) {
  Fatal(std::string(kBookFile) + " line " + std::to_string(where.line) + ": " + what);
}

}  // namespace

Book ReadBook() {
  // The identity is taken from the open file before its read: a sync tool's replacement made
  // meanwhile shows as a change at the next look, never as these bytes.
  FileRead read = ReadWholeFileAndIdentity(kBookFile, kLargestBookBytes);
  RefuseBookOthersCouldWrite(read);
  Book book = ParseBook(std::make_shared<const std::string>(std::move(read.bytes)));
  book.identity = read.identity;
  return book;
}

Book ParseBook(std::shared_ptr<const std::string> bytes, std::size_t from, std::size_t to,
               int first_line) {
  Book book;
  book.bytes = std::move(bytes);
  const std::string_view data = *book.bytes;
  to = std::min(to, data.size());
  if (from == 0) from = TextStartOfBook(data);
  // The book holds about one item a line, so the items take one allocation.
  const std::string_view part = data.substr(from, to - from);
  book.items.reserve(static_cast<std::size_t>(std::count(part.begin(), part.end(), '\n')) + 1);
  ForEachItem(data, from, to, first_line, [&book](const ScannedItem& item) {
    book.items.push_back({item.text, item.line, item.as_written});
  });

  // Walk the items as the grammar nests them: outside a page every item is a title, the "{"
  // after it opens the page; inside a page "[" opens an icon whose picture is the item before,
  // unless that is the page's "{" or the "]" of the icon before: then the icon has none. Items
  // of a page that belong to no icon are its strays, which every save keeps.
  // A "{" inside a page, or a bracket past an icon's four fields, means a block was never
  // closed; reading on would hand one page's lines to another.
  const auto& items = book.items;
  std::vector<std::size_t> first_icon;  // per page, its first entry in book.icons
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].text != "{") continue;
    PagePlace page;
    page.has_title = i > 0;
    page.title = i > 0 ? i - 1 : 0;
    page.open = i;
    first_icon.push_back(book.icons.size());
    const auto page_unclosed = [&](std::size_t at) {
      const std::string name =
          page.has_title ? " \"" + std::string(items[page.title].text) + "\"" : "";
      const std::string what = "expected \"}\" to close the page" + name;
      if (at == items.size()) Malformed(items[i], what + ", found the end of the file");
      Malformed(items[at], what + " of line " + std::to_string(items[i].line) + ", found \"" +
                               std::string(items[at].text) + "\"");
    };
    std::size_t j = i + 1;
    std::size_t free_from = i + 1;
    for (; j < items.size() && items[j].text != "}"; ++j) {
      if (items[j].text == "{") page_unclosed(j);
      if (items[j].text != "[") continue;
      const bool has_picture = j > free_from;
      for (std::size_t k = free_from; k + (has_picture ? 1 : 0) < j; ++k) page.strays.push_back(k);
      IconBlockPlace icon{has_picture ? j - 1 : j, j, j};
      std::size_t k = j + 1;
      for (; k < items.size() && items[k].text != "]"; ++k) {
        const std::string_view text = items[k].text;
        // x, y, program and directory may hold anything but "]".
        if (k - j > 4 && (text == "[" || text == "{" || text == "}"))
          Malformed(items[k], "expected \"]\" to close the icon of line " +
                                  std::to_string(items[j].line) + ", found \"" + std::string(text) +
                                  "\"");
      }
      if (k == items.size())
        Malformed(items[j], "expected \"]\" to close the icon, found the end of the file");
      icon.close = k;
      book.icons.push_back(icon);
      j = k;
      free_from = k + 1;
    }
    if (j == items.size()) page_unclosed(j);
    for (std::size_t k = free_from; k < j; ++k) page.strays.push_back(k);
    page.close = j;
    book.pages.push_back(page);
    i = j;
  }
  // The icons have stopped moving, so each page can now point at its own.
  const std::span<const IconBlockPlace> all(book.icons);
  for (std::size_t p = 0; p < book.pages.size(); ++p) {
    const std::size_t end = p + 1 < book.pages.size() ? first_icon[p + 1] : all.size();
    book.pages[p].icons = all.subspan(first_icon[p], end - first_icon[p]);
  }
  return book;
}

void CopyItems(KeptBook& kept, const Book& book, int out, std::size_t first, std::size_t last) {
  // Lines in their written form follow one another in the bytes, so a run of them is one copy.
  std::size_t run = first;
  const auto copy_run = [&](std::size_t end) {
    if (run == end) return;
    const BookItem& tail = book.items[end - 1];
    const char* from = book.items[run].text.data();
    const char* to = tail.text.data() + tail.text.size() + 2;  // through its CR LF
    WriteText(kept.machine, out, std::string_view(from, static_cast<std::size_t>(to - from)));
  };
  for (std::size_t i = first; i < last; ++i) {
    if (book.items[i].as_written) continue;
    copy_run(i);
    WriteItem(kept.machine, out, book.items[i].text);
    run = i + 1;
  }
  copy_run(last);
}

int FileExists(Machine& machine, const std::string& name) {
  // An exact name is one look-up; only a pattern needs the listing.
  if (name.find_first_of("*?") == std::string::npos) return FileFound(name) ? 1 : 0;
  RunCommand(machine, CommandForm::DirSorted, name, kScratchFile);
  const int channel = FreeChannel(machine);
  OpenChannel(machine, kScratchFile, channel, ChannelMode::Input);
  const int found = AtEnd(machine, channel) ? 0 : 1;
  CloseChannel(machine, channel);
  return found;
}

std::int16_t CountPages(KeptBook& kept) {
  const std::shared_ptr<const BookIndex> book = CurrentBook(kept);
  if (kept.cache.counted == book) return static_cast<std::int16_t>(book->pages.size());
  if (book->pages.size() > static_cast<std::size_t>(kMostPagesOrIcons))
    Fatal(std::string(kBookFile) + " holds " + std::to_string(book->pages.size()) +
          " pages; a book holds at most " + std::to_string(kMostPagesOrIcons));
  for (const PageSpan& page : book->pages)
    if (page.icons > static_cast<std::size_t>(kMostPagesOrIcons))
      Fatal(std::string(kBookFile) + " line " + std::to_string(page.open_line) + ": the page \"" +
            std::string(page.title) + "\" holds " + std::to_string(page.icons) +
            " icons; a page holds at most " + std::to_string(kMostPagesOrIcons));
  kept.cache.counted = book;
  return static_cast<std::int16_t>(book->pages.size());
}

std::string TitleOf(const Book& book, const PagePlace& page) {
  return page.has_title ? std::string(book.items[page.title].text) : std::string();
}

int CurrentPageIndex(const Page& page, const Book& book) {
  const int index = page.CurrentPage - 1;
  return index >= 0 && index < static_cast<int>(book.pages.size()) ? index : -1;
}

namespace {

// The index of the current page among the book's pages, or -1 when CurrentPage is out of range.
int CurrentPageIndex(const Page& page, const BookIndex& book) {
  const int index = page.CurrentPage - 1;
  return index >= 0 && index < static_cast<int>(book.pages.size()) ? index : -1;
}

// The current page's icons as the book holds them; none when CurrentPage is out of range.
std::vector<StoredIcon> StoredPageIcons(const Page& shown, const BookIndex& book) {
  std::vector<StoredIcon> icons;
  const int index = CurrentPageIndex(shown, book);
  if (index < 0) return icons;
  const Book page = PageItems(book, static_cast<std::size_t>(index));
  icons.reserve(page.icons.size());
  for (const IconBlockPlace& icon : page.icons) icons.push_back(ReadIconBlock(page, icon));
  return icons;
}

}  // namespace

StoredIcon TableIcon(const Page& page, int i) {
  const auto n = static_cast<std::size_t>(i);
  return {page.IconPicture[n], page.IconRect[n].x,    page.IconRect[n].y,
          page.IconProgram[n], page.IconDirectory[n], page.IconExtra[n]};
}

void SetTableIcon(KeptBook& kept, Page& page, int i, const StoredIcon& icon) {
  const auto n = static_cast<std::size_t>(i);
  page.IconPicture[n] = icon.picture;
  LoadIconPicture(icon.picture, kept.picture);
  page.IconRect[n] = {icon.x, icon.y, static_cast<std::int16_t>(kept.picture.width()),
                      static_cast<std::int16_t>(kept.picture.height())};
  page.IconProgram[n] = icon.program;
  page.IconDirectory[n] = icon.directory;
  page.IconExtra[n] = icon.extra;
}

bool SameIcon(const StoredIcon& a, const StoredIcon& b) {
  return a.picture == b.picture && a.x == b.x && a.y == b.y && a.program == b.program &&
         a.directory == b.directory && a.extra == b.extra;
}

Page LocatePage(KeptBook& kept, const Page& shown) {
  Page page = shown;
  if (!IdentityOfFile(kBookFile) && FileExists(kept.machine, kBookFile) == 0 &&
      CreateDefaultBook(kept)) {
    page.PageTitle = "Kavel";
    page.PageCount = 1;
    return page;
  }
  const std::shared_ptr<const BookIndex> book = CurrentBook(kept);
  if (book->pages.empty()) {
    if (HoldsAnyItem(*book->bytes)) RefuseTextWithoutPages();
    // Added through the all-or-nothing write, like every change: a full disk never leaves
    // half a page. A book that cannot be changed cannot be shown either.
    if (IsReadOnlyFile(kBookFile))
      Fatal(std::string(kBookFile) + " holds no page and is read-only, so none can be added");
    AppendEmptyPage(kept, page, "Kavel");
    page.PageTitle = "Kavel";
    page.PageCount = 1;
    return page;
  }
  const int index = CurrentPageIndex(page, *book);
  if (index >= 0) page.PageTitle = std::string(book->pages[static_cast<std::size_t>(index)].title);
  return page;
}

Page LoadPageIcons(KeptBook& kept, const Page& shown) {
  Page page = shown;
  const std::shared_ptr<const BookIndex> book = CurrentBook(kept);
  const int index = CurrentPageIndex(page, *book);
  page.IconCount =
      index < 0 ? 0 : static_cast<std::int16_t>(book->pages[static_cast<std::size_t>(index)].icons);
  ResizeIconTable(page, page.IconCount);
  const std::vector<StoredIcon> stored = StoredPageIcons(page, *book);
  const int count = std::min<int>(page.IconCount, static_cast<int>(stored.size()));
  for (int i = 1; i <= count; ++i)
    SetTableIcon(kept, page, i, stored[static_cast<std::size_t>(i - 1)]);
  // The page shown comes from this book: a save checks book.dat against it.
  RememberBookSeen(kept, kept.cache.identity, book->bytes);
  return page;
}

bool PageDiffersFromBook(KeptBook& kept, const Page& page) {
  const std::shared_ptr<const BookIndex> book = CurrentBook(kept);
  if (CurrentPageIndex(page, *book) < 0) return false;
  const std::vector<StoredIcon> stored = StoredPageIcons(page, *book);
  if (stored.size() != static_cast<std::size_t>(page.IconCount)) return true;
  for (int i = 1; i <= page.IconCount; ++i)
    if (!SameIcon(stored[static_cast<std::size_t>(i - 1)], TableIcon(page, i))) return true;
  return false;
}

StoredIcon ReadIconBlock(const Book& book, const IconBlockPlace& icon) {
  // The fields between "[" and "]": x, y, then program and directory when present.
  const std::size_t fields = icon.close - icon.open - 1;
  if (fields < 2) Malformed(book.items[icon.close], "expected the icon's x and y, found \"]\"");
  const BookItem& x = book.items[icon.open + 1];
  const BookItem& y = book.items[icon.open + 2];
  StoredIcon stored;
  if (icon.picture != icon.open) stored.picture = book.items[icon.picture].text;
  stored.x = ParseInteger(x.text, kBookFile, x.line);
  stored.y = ParseInteger(y.text, kBookFile, y.line);
  if (fields > 2) stored.program = book.items[icon.open + 3].text;
  if (fields > 3) stored.directory = book.items[icon.open + 4].text;
  for (std::size_t k = icon.open + 5; k < icon.close; ++k)
    stored.extra.emplace_back(book.items[k].text);
  return stored;
}

void AppendIconBlock(std::string& to, const StoredIcon& icon) {
  AppendItem(to, icon.picture);
  AppendLine(to, "[");
  AppendInteger(to, icon.x);
  AppendInteger(to, icon.y);
  AppendItem(to, icon.program);
  AppendItem(to, icon.directory);
  for (const std::string& field : icon.extra) AppendItem(to, field);
  AppendLine(to, "]");
}

void WriteIconBlock(KeptBook& kept, int out, const StoredIcon& icon) {
  std::string block;
  AppendIconBlock(block, icon);
  WriteText(kept.machine, out, block);
}

void WriteIconBlock(KeptBook& kept, int out, const Page& page, int i) {
  WriteIconBlock(kept, out, TableIcon(page, i));
}

void WriteEmptyPage(KeptBook& kept, int out, const std::string& title) {
  WriteItem(kept.machine, out, title);
  WriteLine(kept.machine, out, "{");
  WriteLine(kept.machine, out, "}");
}

namespace {

// Writes the new book to the scratch file, forced to the disk, and renames it over book.dat;
// `same` says whether a text holds the old book's items, so that a book.dat that is read-only,
// or a disk that takes no new book, loses nothing when the book would stay the same. The scratch
// file's identity is taken before the rename, which keeps the file, its size and its time: so
// the book's identity afterwards is known without a look that another writer could slip in
// ahead of. `bytes`, when asked for, gets what was written.
struct Replaced {
  BookWrite outcome = BookWrite::Saved;
  std::optional<FileIdentity> identity;  // of the new book.dat; none when nothing was written
  std::optional<std::uint64_t> hash;     // of its bytes, when its undo step took it
  // Another writer put a book.dat in place while this one was written: nothing was written
  // over it, and the write is to be made again from that book.
  bool changed_meanwhile = false;
};

// How often a write is made again from a book another writer put in place meanwhile, before
// the change is given up as not saved.
constexpr int kMostWritesAgain = 10;

// `from` is the identity of the book.dat the new book is made from: only that file is replaced
// (machine/replace_file.h). `before`, when given, is book.dat as the write replaces it: the
// change is recorded as an undo step (on page `page_number` unless the change names its own)
// before the rename, so that a run stopped anywhere leaves either the book as it was or the book
// changed and its step kept. `writes`, when given, is what `write` writes, so that the step is
// made without reading the new book back.
Replaced ReplaceBook(KeptBook& kept, int page_number, const std::optional<FileIdentity>& from,
                     const std::function<void(int out)>& write,
                     const std::function<bool(std::string_view)>& same,
                     std::shared_ptr<const std::string>* bytes = nullptr,
                     const std::string* before = nullptr, const std::string* writes = nullptr) {
  Machine& machine = kept.machine;
  const int out = FreeChannel(machine);
  OpenChannel(machine, kScratchFile, out, ChannelMode::Output);
  try {
    write(out);
  } catch (...) {
    // book.dat is untouched; the channel must not stay open on the half-written junk.
    try {
      CloseChannel(machine, out);
    } catch (const FatalError&) {
    }
    throw;
  }
  try {
    CloseChannelDurably(machine, out);
  } catch (const FatalError&) {
    // A disk that takes no new book (full) loses nothing when the book would stay the same.
    const bool unchanged = same(ReadScratchFile(machine, kScratchFile));
    ForgetScratchFile(machine, kScratchFile);
    if (unchanged) return {};
    throw;
  }
  if (IsReadOnlyFile(kBookFile)) {
    // A save that changes nothing loses nothing: only a lost change is ReadOnly.
    const bool unchanged = same(ReadScratchFile(machine, kScratchFile));
    DeleteFile(machine, kScratchFile);
    return {unchanged ? BookWrite::Saved : BookWrite::ReadOnly, std::nullopt, std::nullopt};
  }
  std::shared_ptr<const std::string> written;
  if (bytes != nullptr || (before != nullptr && writes == nullptr)) {
    written = std::make_shared<const std::string>(ReadWholeFile(kScratchFile));
    writes = written.get();
  }
  std::optional<std::uint64_t> hash;
  if (before != nullptr && *writes != *before) {
    try {
      hash = RecordStep(kept.change.label.empty() ? "Change the Book" : kept.change.label,
                        kept.change.page > 0 ? kept.change.page : page_number, *before, *writes);
    } catch (const FatalError&) {
      // Unrecorded, the change is not made: book.dat stays as it was.
      DeleteFile(machine, kScratchFile);
      throw;
    }
  }
  if (bytes != nullptr) *bytes = written;
  Replaced replaced{BookWrite::Saved, IdentityOfFile(kScratchFile), hash};
  // A step recorded for a write that then finds another writer's book is one the journal finds
  // not done, from the book itself.
  if (ReplaceWithScratch(kScratchFile, kBookFile, from) == ReplaceOutcome::ChangedMeanwhile)
    return {BookWrite::Saved, std::nullopt, std::nullopt, true};
  return replaced;
}

// The page's save through the rewrite of every item, for a book changed behind the launcher:
// the page as the catching up left it, the strays of the book's page after its icons.
void SavePageStep(KeptBook& kept, const Book& book, const Page& shown, int out) {
  const int index = CurrentPageIndex(shown, book);
  if (index < 0) return CopyItems(kept, book, out, 0, book.items.size());
  const PagePlace& page = book.pages[static_cast<std::size_t>(index)];
  CopyItems(kept, book, out, 0, page.open);
  WriteLine(kept.machine, out, "{");
  for (int icon = 1; icon <= shown.IconCount; ++icon) WriteIconBlock(kept, out, shown, icon);
  for (const std::size_t stray : page.strays) WriteItem(kept.machine, out, book.items[stray].text);
  WriteLine(kept.machine, out, "}");
  CopyItems(kept, book, out, page.close + 1, book.items.size());
}

}  // namespace

Written RewriteBook(KeptBook& kept, const Page& shown, const CopyStep& copy_step, bool saves_page) {
  Written written{BookWrite::Saved, shown};
  for (int attempt = 1;; ++attempt) {
    Book book = ParseBook(CurrentBook(kept)->bytes);
    book.identity = kept.cache.identity;
    if (CatchUpWithBook(kept, written.page, book, saves_page) == CatchUp::NothingToSave)
      return written;
    std::shared_ptr<const std::string> bytes;
    const Replaced replaced = ReplaceBook(
        kept, written.page.CurrentPage, book.identity,
        [&](int out) { copy_step(book, written.page, out); },
        [&book](std::string_view text) { return HoldsTheSameItems(book, text); }, &bytes,
        book.bytes.get());
    ForgetBook(kept);
    // Made again from the other writer's book, which the catching up then merges with.
    if (replaced.changed_meanwhile && attempt < kMostWritesAgain) continue;
    if (replaced.changed_meanwhile) Fatal("book.dat kept changing while it was written");
    // What was just written is the book the page shown stands in now.
    if (replaced.identity) RememberBookSeen(kept, replaced.identity, std::move(bytes));
    written.outcome = replaced.outcome;
    return written;
  }
}

BookWrite PutBookBytes(KeptBook& kept, BookIndex book, std::optional<std::uint64_t> hash) {
  const std::shared_ptr<const std::string> bytes = book.bytes;
  const Replaced replaced = ReplaceBook(
      kept, 0, kept.cache.identity, [&](int out) { WriteText(kept.machine, out, *bytes); },
      [](std::string_view) { return false; });
  // The bytes were made from the book replaced: another one is left as it is.
  if (replaced.changed_meanwhile) {
    ForgetBook(kept);
    Fatal("book.dat was changed elsewhere while it was written");
  }
  if (replaced.identity) {
    RememberWrittenBook(kept, std::move(book), *replaced.identity, hash);
    RememberBookSeen(kept, replaced.identity, bytes);
  } else {
    ForgetBook(kept);
  }
  return replaced.outcome;
}

Written AppendEmptyPage(KeptBook& kept, const Page& shown, const std::string& title) {
  return RewriteBook(kept, shown, [&kept, &title](const Book& book, const Page&, int out) {
    const std::string& bytes = *book.bytes;
    WriteText(kept.machine, out, bytes);
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
      WriteText(kept.machine, out, "\r\n");
    WriteEmptyPage(kept, out, title);
  });
}

Written SavePage(KeptBook& kept, const Page& shown) {
  const std::shared_ptr<const BookIndex> book = CurrentBook(kept);
  // The file these bytes came from: only it is written over.
  const std::optional<FileIdentity> read_from = kept.cache.identity;
  // Another writer's book (a sync tool, another machine) since the page was read: the page is
  // found again in it and the user's change applied there, never written over it.
  if (ChangedSinceSeen(kept, read_from, *book->bytes)) {
    const ChangeNamed moves(kept, "Move an Icon");
    return RewriteBook(
        kept, shown,
        [&kept](const Book& now, const Page& page, int out) { SavePageStep(kept, now, page, out); },
        true);
  }
  const int index = CurrentPageIndex(shown, *book);
  // A page whose icons are as the book holds them has nothing to save: the book is not touched,
  // so a tool that syncs it sees nothing.
  if (index < 0 || !PageDiffersFromBook(kept, shown)) return {BookWrite::Saved, shown};
  const Book page = PageItems(*book, static_cast<std::size_t>(index));
  std::string block;
  AppendLine(block, "{");
  for (int icon = 1; icon <= shown.IconCount; ++icon)
    AppendIconBlock(block, TableIcon(shown, icon));
  // What a hand edit left in the page beside its icons stays, after them.
  if (!page.pages.empty())
    for (const std::size_t stray : page.pages.front().strays)
      AppendItem(block, page.items[stray].text);
  AppendLine(block, "}");
  BookIndex saved = ReplacePageBlock(*book, static_cast<std::size_t>(index), block);
  const std::shared_ptr<const std::string> bytes = saved.bytes;

  const ChangeNamed moves(kept, "Move an Icon");
  const Replaced replaced = ReplaceBook(
      kept, shown.CurrentPage, read_from, [&](int out) { WriteText(kept.machine, out, *bytes); },
      [&](std::string_view text) { return HoldsTheSameItems(ParseBook(book->bytes), text); },
      nullptr, book->bytes.get(), bytes.get());
  // What was just written is the book now: the page loaded next is read from these bytes.
  if (replaced.identity) {
    RememberWrittenBook(kept, std::move(saved), *replaced.identity, replaced.hash);
    RememberBookSeen(kept, replaced.identity, bytes);
  } else {
    ForgetBook(kept);
  }
  // Another writer's book came meanwhile: the page is saved into it as into any book changed
  // behind the launcher.
  if (replaced.changed_meanwhile) return SavePage(kept, shown);
  return {replaced.outcome, shown};
}

}  // namespace iconbook
