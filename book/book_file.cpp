#include "book/book_file.h"

#include <algorithm>
#include <optional>

#include "base/fatal.h"
#include "base/shared_state.h"
#include "book/book_encoding.h"
#include "book/book_identity.h"
#include "book/book_merge.h"
#include "book/book_rules.h"
#include "platform/channels.h"
#include "platform/commands.h"
#include "platform/dos_path.h"
#include "platform/field_scan.h"
#include "platform/picture.h"
#include "platform/platform_session.h"
#include "platform/replace_file.h"

namespace iconbook {

namespace {

constexpr const char* kBookFile = "book.dat";

// The default book is written whole beside and moved into place only while nothing has the
// name, so a book.dat that appeared meanwhile is never replaced; false then.
bool CreateDefaultBook(PlatformSession& s) {
  const int channel = FreeChannel(s);
  OpenChannel(s, "junk", channel, ChannelMode::Output);
  WriteLine(s, channel, "Kavel");
  WriteLine(s, channel, "{");
  WriteLine(s, channel, "}");
  CloseChannelDurably(s, channel);
  return RenameIfAbsent("junk", kBookFile);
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
  // Looked at before and after: bytes read while a sync tool replaced the file are read again,
  // so the identity is always that of the bytes.
  for (int attempt = 0;; ++attempt) {
    const std::optional<FileIdentity> before = BookIdentityNow();
    auto bytes = std::make_shared<const std::string>(ReadWholeFile(kBookFile, kLargestBookBytes));
    const std::optional<FileIdentity> after = BookIdentityNow();
    if (before != after && attempt < 3) continue;
    Book book = ParseBook(std::move(bytes));
    book.identity = after;
    return book;
  }
}

Book ParseBook(std::shared_ptr<const std::string> bytes) {
  Book book;
  book.bytes = std::move(bytes);
  const std::string_view data = *book.bytes;
  // The book holds about one item a line, so the items take one allocation.
  book.items.reserve(static_cast<std::size_t>(std::count(data.begin(), data.end(), '\n')) + 1);
  std::size_t pos = TextStartOfBook(data);
  int line = 1;
  while (pos < data.size()) {
    const int at = line;
    const ScannedField field = ScanField(data, pos, line);
    book.items.push_back({field.text, at, field.as_written});
  }

  // Walk the items as the grammar nests them: outside a page every item is a title, the "{"
  // after it opens the page; inside a page "[" opens an icon whose picture is the item before.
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
    // The item before a "[" is its picture, unless it is the page's "{" or the "]" of the icon
    // before: then the icon has none.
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

void CopyItems(PlatformSession& s, const Book& book, int out, std::size_t first, std::size_t last) {
  // Lines in their written form follow one another in the bytes, so a run of them is one copy.
  std::size_t run = first;
  const auto copy_run = [&](std::size_t end) {
    if (run == end) return;
    const BookItem& tail = book.items[end - 1];
    const char* from = book.items[run].text.data();
    const char* to = tail.text.data() + tail.text.size() + 2;  // through its CR LF
    WriteText(s, out, std::string_view(from, static_cast<std::size_t>(to - from)));
  };
  for (std::size_t i = first; i < last; ++i) {
    if (book.items[i].as_written) continue;
    copy_run(i);
    WriteItem(s, out, book.items[i].text);
    run = i + 1;
  }
  copy_run(last);
}

int FileExists(PlatformSession& s, const std::string& name) {
  // An exact name is one look-up; only a pattern needs the listing.
  if (name.find_first_of("*?") == std::string::npos) return FileFound(name) ? 1 : 0;
  RunCommand(s, CommandForm::DirSorted, name, "junk");
  const int channel = FreeChannel(s);
  OpenChannel(s, "junk", channel, ChannelMode::Input);
  const int found = AtEnd(s, channel) ? 0 : 1;
  CloseChannel(s, channel);
  return found;
}

void CountPages(PlatformSession& s) {
  CountPages(s, ReadBook());
}

void CountPages(PlatformSession& s, const Book& book) {
  if (book.pages.size() > static_cast<std::size_t>(kMostPagesOrIcons))
    Fatal(std::string(kBookFile) + " holds " + std::to_string(book.pages.size()) +
          " pages; a book holds at most " + std::to_string(kMostPagesOrIcons));
  for (const PagePlace& page : book.pages)
    if (page.icons.size() > static_cast<std::size_t>(kMostPagesOrIcons))
      Malformed(book.items[page.open], "the page \"" + TitleOf(book, page) + "\" holds " +
                                           std::to_string(page.icons.size()) +
                                           " icons; a page holds at most " +
                                           std::to_string(kMostPagesOrIcons));
  s.PageCount = static_cast<std::int16_t>(book.pages.size());
}

std::string TitleOf(const Book& book, const PagePlace& page) {
  return page.has_title ? std::string(book.items[page.title].text) : std::string();
}

int CurrentPageIndex(const SharedState& s, const Book& book) {
  const int index = s.CurrentPage - 1;
  return index >= 0 && index < static_cast<int>(book.pages.size()) ? index : -1;
}

Book LocatePageInBook(PlatformSession& s) {
  if (FileExists(s, kBookFile) == 0 && CreateDefaultBook(s)) {
    s.PageTitle = "Kavel";
    s.PageCount = 1;
    return ReadBook();
  }
  Book book = ReadBook();
  if (book.pages.empty()) {
    // Added through the all-or-nothing write, like every change: a full disk never leaves
    // half a page. A book that cannot be changed cannot be shown either.
    if (IsReadOnlyFile(kBookFile))
      Fatal(std::string(kBookFile) + " holds no page and is read-only, so none can be added");
    AppendEmptyPage(s, "Kavel");
    s.PageTitle = "Kavel";
    s.PageCount = 1;
    return ReadBook();
  }
  LocatePage(s, book);
  return book;
}

void LocatePage(PlatformSession& s, const Book& book) {
  const int index = CurrentPageIndex(s, book);
  if (index >= 0) s.PageTitle = TitleOf(book, book.pages[static_cast<std::size_t>(index)]);
}

void LocatePage(PlatformSession& s) {
  LocatePageInBook(s);
}

namespace {

void CountIconsIn(SharedState& s, const Book& book) {
  const int index = CurrentPageIndex(s, book);
  s.IconCount =
      index < 0
          ? 0
          : static_cast<std::int16_t>(book.pages[static_cast<std::size_t>(index)].icons.size());
}

void LoadIconsFrom(SharedState& s, const Book& book) {
  const int index = CurrentPageIndex(s, book);
  if (index < 0) return;
  const PagePlace& page = book.pages[static_cast<std::size_t>(index)];
  const int count = std::min<int>(s.IconCount, static_cast<int>(page.icons.size()));
  for (int i = 1; i <= count; ++i) {
    const StoredIcon stored = ReadIconBlock(book, page.icons[static_cast<std::size_t>(i - 1)]);
    const auto n = static_cast<std::size_t>(i);
    s.IconPicture[n] = stored.picture;
    LoadIconPicture(s.IconPicture[n], s.IconImageBuffer);
    s.IconRect[n].width = static_cast<std::int16_t>(s.IconImageBuffer.width());
    s.IconRect[n].height = static_cast<std::int16_t>(s.IconImageBuffer.height());
    s.IconRect[n].x = stored.x;
    s.IconRect[n].y = stored.y;
    s.IconProgram[n] = stored.program;
    s.IconDirectory[n] = stored.directory;
    s.IconExtra[n] = stored.extra;
  }
}

}  // namespace

void CountIcons(PlatformSession& s) {
  CountIconsIn(s, ReadBook());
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

void LoadIcons(PlatformSession& s) {
  LoadIconsFrom(s, ReadBook());
}

void LoadPageIcons(PlatformSession& s, const Book& book) {
  CountIconsIn(s, book);
  ResizeIconTable(s, s.IconCount);
  LoadIconsFrom(s, book);
  RememberBookSeen(s, book);
}

void LoadPageIcons(PlatformSession& s) {
  LoadPageIcons(s, ReadBook());
}

void WriteIconBlock(PlatformSession& s, int out, const StoredIcon& icon) {
  WriteItem(s, out, icon.picture);
  WriteLine(s, out, "[");
  WriteInteger(s, out, icon.x);
  WriteInteger(s, out, icon.y);
  WriteItem(s, out, icon.program);
  WriteItem(s, out, icon.directory);
  for (const std::string& field : icon.extra) WriteItem(s, out, field);
  WriteLine(s, out, "]");
}

void WriteIconBlock(PlatformSession& s, int out, int i) {
  const auto n = static_cast<std::size_t>(i);
  WriteIconBlock(s, out,
                 {s.IconPicture[n], s.IconRect[n].x, s.IconRect[n].y, s.IconProgram[n],
                  s.IconDirectory[n], s.IconExtra[n]});
}

void WriteEmptyPage(PlatformSession& s, int out, const std::string& title) {
  WriteItem(s, out, title);
  WriteLine(s, out, "{");
  WriteLine(s, out, "}");
}

BookWrite RewriteBook(PlatformSession& s, const CopyStep& copy_step, bool saves_page) {
  Book book = ReadBook();
  if (CatchUpWithBook(s, book, saves_page) == CatchUp::NothingToSave) return BookWrite::Saved;
  const int out = FreeChannel(s);
  OpenChannel(s, "junk", out, ChannelMode::Output);
  try {
    copy_step(book, out);
  } catch (...) {
    // book.dat is untouched; the channel must not stay open on the half-written junk.
    try {
      CloseChannel(s, out);
    } catch (const FatalError&) {
    }
    throw;
  }
  try {
    CloseChannelDurably(s, out);
  } catch (const FatalError&) {
    // A disk that takes no new book (full) loses nothing when the book would stay the same.
    const bool same = HoldsTheSameItems(book, ReadScratchFile(s, "junk"));
    ForgetScratchFile(s, "junk");
    if (same) return BookWrite::Saved;
    throw;
  }
  if (IsReadOnlyFile(kBookFile)) {
    // A save that changes nothing loses nothing: only a lost change is ReadOnly.
    const bool same = HoldsTheSameItems(book, ReadWholeFile("junk"));
    DeleteFile("junk");
    return same ? BookWrite::Saved : BookWrite::ReadOnly;
  }
  // What is about to be the book, remembered as this start's own once it is in place.
  auto written = std::make_shared<const std::string>(ReadWholeFile("junk"));
  ReplaceWithScratch("junk", kBookFile);
  RememberBookWritten(s, std::move(written));
  return BookWrite::Saved;
}

BookWrite AppendEmptyPage(PlatformSession& s, const std::string& title) {
  return RewriteBook(s, [&s, &title](const Book& book, int out) {
    const std::string& bytes = *book.bytes;
    WriteText(s, out, bytes);
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') WriteText(s, out, "\r\n");
    WriteEmptyPage(s, out, title);
  });
}

BookWrite SavePage(PlatformSession& s) {
  return RewriteBook(
      s,
      [&s](const Book& book, int out) {
        const int index = CurrentPageIndex(s, book);
        if (index < 0) return CopyItems(s, book, out, 0, book.items.size());
        const PagePlace& page = book.pages[static_cast<std::size_t>(index)];
        CopyItems(s, book, out, 0, page.open);
        WriteLine(s, out, "{");
        for (int icon = 1; icon <= s.IconCount; ++icon) WriteIconBlock(s, out, icon);
        // What a hand edit left in the page beside its icons stays, after them.
        for (const std::size_t stray : page.strays) WriteItem(s, out, book.items[stray].text);
        WriteLine(s, out, "}");
        CopyItems(s, book, out, page.close + 1, book.items.size());
      },
      true);
}

}  // namespace iconbook
