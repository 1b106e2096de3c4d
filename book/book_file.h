#pragma once
// The book file book.dat: pages in order, each a title line and a block "{" ... "}" holding
// icon blocks of seven lines (picture, "[", x, y, program, directory, "]"). Only the page shown
// is held in memory (a Page: PageTitle, IconTable), which the desk owns: these operations read
// it and return the page as the book now has it, never set what is shown. The current page is found
// by its place in the book, never by its title, so pages may share titles and items may equal
// titles.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/page.h"
#include "host/file_identity.h"

namespace iconbook {

struct BookIndex;
struct KeptBook;
struct Machine;

// One item of the book as the field reader delimits it, a view into the book's bytes, with
// the line it began on.
struct BookItem {
  std::string_view text;
  int line = 0;
  // The item's line is exactly the line writing the item would give (see ScannedField).
  bool as_written = false;
};

struct IconBlockPlace {
  std::size_t picture = 0;  // index of the picture item; that of its "[" when it has none
  std::size_t open = 0;     // index of its "["
  std::size_t close = 0;    // index of its "]"
};

struct PagePlace {
  bool has_title = false;                 // a "{" as the book's very first item has none
  std::size_t title = 0;                  // index of the title item
  std::size_t open = 0;                   // index of the "{"
  std::size_t close = 0;                  // index of the "}"
  std::span<const IconBlockPlace> icons;  // the page's part of Book::icons
  // Items of the page that belong to no icon (a hand edit's notes), kept by every save.
  std::vector<std::size_t> strays;
};

// The items of book.dat and where its pages and icons stand among them, read in one piece and
// scanned in place: the items are views into `bytes`, which the Book owns. A page block that
// never closes, or an icon block that never closes, ends the run with a report.
struct Book {
  std::shared_ptr<const std::string> bytes;
  // book.dat's identity when these bytes were read (host/file_identity.h).
  std::optional<FileIdentity> identity;
  std::vector<BookItem> items;
  std::vector<PagePlace> pages;
  std::vector<IconBlockPlace> icons;  // every page's icons, in book order
};

Book ReadBook();
// The book these bytes hold, read as ReadBook reads book.dat (whose name its reports give):
// the items of bytes [from, to), lines counted from first_line; `from` and `to` must be where
// items begin. The whole of the bytes by default (past a UTF-8 byte-order mark).
Book ParseBook(std::shared_ptr<const std::string> bytes, std::size_t from = 0,
               std::size_t to = std::string::npos, int first_line = 1);

// Writes items [first, last) as the rewrite writes every kept item, one line each: the same
// bytes as a WriteItem of each, with runs of lines already in that form copied as they stand.
void CopyItems(KeptBook& kept, const Book& book, int out, std::size_t first, std::size_t last);

// 1 when something has the name, or matches the pattern (which runs "dir/b/o" and replaces
// junk), else 0. A name is looked up exactly first, then without regard to case; a look-up
// that fails for any reason but "not there" ends the run with a report, never answers 0.
int FileExists(Machine& machine, const std::string& name);

// The book operations of a page turn and of the start read book.dat through the book kept
// between reads (book/book_cache.h), so a turn reads the file only when something else
// changed it.
// The number of pages in the book: PageCount.
std::int16_t CountPages(KeptBook& kept);
// The page with PageTitle the title of page CurrentPage (kept when that is out of range).
// Creates the default book ("Kavel") when book.dat is missing (written whole, and never over a
// book.dat that appeared meanwhile), and adds that page to a book that has none, keeping
// everything else in it; PageCount then says so.
Page LocatePage(KeptBook& kept, const Page& page);
// The page with IconCount and the icon table of page CurrentPage as the book holds them.
Page LoadPageIcons(KeptBook& kept, const Page& page);
// What a write of the book came to: saved (also when nothing needed saving), or not saved
// because book.dat is read-only, which left the book as it was.
enum class BookWrite { Saved, ReadOnly };
// A write's outcome and the page shown as the book now has it: where the page stands and its
// icons, after a book.dat changed behind the launcher was caught up with (book/book_merge.h);
// the page given, unchanged, otherwise. The desk's owner shows it.
struct Written {
  BookWrite outcome = BookWrite::Saved;
  Page page;
};

// Whether IconTable differs from the current page's icons as the book holds them: only then
// has the page anything to save.
bool PageDiffersFromBook(KeptBook& kept, const Page& page);
// Replaces the page's block in book.dat from its icon table, the rest of the book written as
// RewriteBook writes it. A page whose icons are as the book holds them writes nothing.
Written SavePage(KeptBook& kept, const Page& page);

// The one way every change reaches book.dat: the copy step writes the new book to the output
// channel (one item per line) from the items of the old one and the page shown as it stands in
// them; the new book is written to junk
// completely, forced to the disk and renamed over book.dat in one step (over its real file
// when book.dat is a symbolic link). If anything fails before the rename, book.dat is as it
// was. A read-only book.dat is left as it was; a change that could not be saved so is ReadOnly.
// Before the copy step, a book.dat changed behind the launcher since this start read its page
// is caught up with (book/book_merge.h); `saves_page` says the write is the page's save alone,
// which has nothing to keep when the user changed nothing. A book.dat another writer puts in
// place while the new book is written (a sync tool's rename, at any moment) is never written
// over: the write is made again from it.
using CopyStep = std::function<void(const Book& book, const Page& page, int out)>;
Written RewriteBook(KeptBook& kept, const Page& page, const CopyStep& copy_step,
                    bool saves_page = false);
// Puts this book in place as book.dat through the same write as every change, recording no
// undo step: the undo or redo of one, which has checked the book it replaces. The book is kept
// as the book now, indexed as given, with its hash when known. A book.dat another writer put in
// place meanwhile stays, and the run ends with a report.
BookWrite PutBookBytes(KeptBook& kept, BookIndex book, std::optional<std::uint64_t> hash);
// Adds an empty page at the end through RewriteBook: the book's bytes stay exactly as they
// are, and the new page starts on a line of its own.
Written AppendEmptyPage(KeptBook& kept, const Page& page, const std::string& title);

// An icon as its block in the book holds it.
struct StoredIcon {
  std::string picture;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::string program;
  std::string directory;
  std::vector<std::string> extra;  // fields past the directory, as a hand edit left them
};
// Reads an icon block; one without its x and y ends the run with a report.
StoredIcon ReadIconBlock(const Book& book, const IconBlockPlace& icon);
// Icon i (from 1) of the page's icon table, as the book would store it.
StoredIcon TableIcon(const Page& page, int i);
// Puts the icon in entry i of the page's table (made large enough before), its size its
// picture's.
void SetTableIcon(KeptBook& kept, Page& page, int i, const StoredIcon& icon);
// The same icon in every field, its place too.
bool SameIcon(const StoredIcon& a, const StoredIcon& b);

// The one writer of an icon block: picture, "[", x, y, program, directory, its extra fields,
// "]". Every item is written in a form the reader reads back the same.
void WriteIconBlock(KeptBook& kept, int out, const StoredIcon& icon);
// The bytes WriteIconBlock writes, appended to a text in memory.
void AppendIconBlock(std::string& to, const StoredIcon& icon);
// Writes the icon block of entry i of the page's icon table.
void WriteIconBlock(KeptBook& kept, int out, const Page& page, int i);
// The one writer of a page without icons: its title, "{" and "}".
void WriteEmptyPage(KeptBook& kept, int out, const std::string& title);
std::string TitleOf(const Book& book, const PagePlace& page);
// The index of the page in book.pages, or -1 when its CurrentPage is out of range.
int CurrentPageIndex(const Page& page, const Book& book);

}  // namespace iconbook
