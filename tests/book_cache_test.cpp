// The book kept between reads: a page turn that changes nothing leaves book.dat untouched, a
// change made behind the launcher is read, and a save writes exactly what a rewrite of the whole
// book item by item writes, on a generated corpus of the books the reader takes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/startup.h"
#include "base/fatal.h"
#include "base/text_decoding.h"
#include "book/book_file.h"
#include "book/book_index.h"
#include "book/icon_search.h"
#include "commands/page_turns.h"
#include "host/file_calls.h"
#include "machine/channels.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

class BookCacheTest : public HeadlessTest {
 protected:
  BookCacheTest() {
    CopyDeskFiles(scratch_.path(), {"jot.mnu", "flipl.pic", "flipr.pic", "terminal.pic"});
  }

  fs::path Book() const { return scratch_.path() / "book.dat"; }
  void Load(int page) {
    session().desk.page.CurrentPage = static_cast<std::int16_t>(page);
    LocatePage(session());
    LoadPageIcons(session());
  }
  void Turn(int step) {
    SavePage(session());
    if (TurnPage(session().parts, step) == Next::ReloadPage) ReloadPage(session());
  }
};

const char* const kTwoPages =
    "A\r\n{\r\nterminal.pic\r\n[\r\n 40 \r\n 40 \r\nsh\r\nC:\\tmp\r\n]\r\n}\r\n"
    "B\r\n{\r\nterminal.pic\r\n[\r\n80\r\n80\r\nsh\r\nC:\\tmp\r\n]\r\n}\r\n";

TEST_F(BookCacheTest, APageTurnThatChangesNothingLeavesTheBookUntouched) {
  WriteFile(Book(), kTwoPages);
  StartUp(session());
  struct stat before {};
  ASSERT_EQ(::stat(Book().c_str(), &before), 0);
  TraceFileCalls(true);
  Turn(+1);
  Turn(-1);
  Turn(+1);
  const std::vector<TracedFileCall> trace = TakeFileCallTrace();
  TraceFileCalls(false);
  EXPECT_EQ(session().desk.page.PageTitle, "B");
  EXPECT_EQ(session().desk.page.IconRect[1].x, 80);
  struct stat after {};
  ASSERT_EQ(::stat(Book().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(ReadFile(Book()), kTwoPages);
  for (const TracedFileCall& call : trace) {
    EXPECT_NE(call.call, FileCall::Write) << call.path;
    EXPECT_NE(call.call, FileCall::Rename) << call.path;
    // Nothing changed the book, so the turns read it from memory.
    EXPECT_FALSE(call.call == FileCall::Read && call.path.find("book.dat") != std::string::npos);
  }

  // A drag is saved at the next turn, and the page loaded after it comes from what was written.
  session().desk.page.IconRect[1].x = 90;
  Turn(-1);
  EXPECT_NE(ReadFile(Book()).find("B\r\n{\r\nterminal.pic\r\n[\r\n 90 \r\n 80 \r\n"),
            std::string::npos);
  EXPECT_EQ(session().desk.page.PageTitle, "A");
  Turn(+1);
  EXPECT_EQ(session().desk.page.IconRect[1].x, 90);
}

TEST_F(BookCacheTest, AChangeMadeBehindTheLauncherIsRead) {
  const struct {
    const char* what;
    void (*change)(const fs::path& book);
  } cases[] = {
      {"replaced by a rename, as a sync tool does",
       [](const fs::path& book) {
         WriteFile(book.string() + ".new", "Other\r\n{\r\n}\r\nB\r\n{\r\n}\r\n");
         fs::rename(book.string() + ".new", book);
       }},
      {"written in place at the same size, later",
       [](const fs::path& book) {
         const auto time = fs::last_write_time(book);
         std::string text = ReadFile(book);
         text.replace(0, 1, "Z");
         WriteFile(book, text);
         fs::last_write_time(book, time + std::chrono::seconds(1));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewSession();
    WriteFile(Book(), kTwoPages);
    StartUp(session());
    ASSERT_EQ(session().desk.page.PageTitle, "A");
    c.change(Book());
    Load(1);
    EXPECT_NE(session().desk.page.PageTitle, "A");
  }
}

// A book as a hand editor or an old program may leave it: every line end, blanks around items,
// quoted items with commas, several items on a line, stray items outside the pages.
std::string GeneratedBook(std::mt19937& random) {
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::string book;
  auto line = [&](const std::string& text) {
    const char* const ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\r"};
    const std::string end = text.empty() ? "\r\n" : ends[pick(5)];
    switch (pick(6)) {
      case 0:
        book += " " + text + " " + end;
        break;
      case 1:
        if (text.find('"') == std::string::npos) {
          book += "\"" + text + "\"" + end;
          break;
        }
        [[fallthrough]];
      default:
        book += text + end;
    }
  };
  const int pages = 1 + pick(5);
  for (int p = 0; p < pages; ++p) {
    if (pick(6) == 0) line("stray " + std::to_string(p));
    // Now and then a page with no title line: the item before its "{" is its title.
    if (pick(8) != 0)
      line(pick(4) == 0 ? "Page, " + std::to_string(p) : "Page " + std::to_string(p));
    line("{");
    const int icons = pick(4);
    for (int i = 0; i < icons; ++i) {
      line("terminal.pic");
      line("[");
      const std::string x = std::to_string(10 + pick(500)), y = std::to_string(20 + pick(400));
      if (pick(5) == 0) {
        book += x + "," + y + "\r\n";
      } else {
        line(x);
        line(y);
      }
      line(pick(3) == 0 ? "prog a,b" : "prog " + std::to_string(i));
      if (pick(4) != 0) line("C:\\dir");
      line("]");
    }
    line("}");
  }
  if (pick(3) == 0) line("trailing");
  return book;
}

TEST_F(BookCacheTest, TheSaveWritesWhatARewriteOfEveryItemWrites) {
  std::mt19937 random(20261224);
  int saved = 0;
  for (int round = 0; round < 300; ++round) {
    const std::string original = GeneratedBook(random);
    SCOPED_TRACE(original);
    WriteFile(Book(), original);
    int pages = 0;
    try {
      pages = static_cast<int>(ReadBook().pages.size());
    } catch (const FatalError&) {
      continue;  // not a book the reader takes
    }
    const int page = 1 + static_cast<int>(random() % static_cast<unsigned>(pages));
    const int dx = static_cast<int>(random() % 3);  // 0: nothing to save
    NewSession();
    Load(page);
    if (session().desk.page.IconCount > 0)
      session().desk.page.IconRect[1].x =
          static_cast<std::int16_t>(session().desk.page.IconRect[1].x + dx);
    SavePage(session());
    const std::string written = ReadFile(Book());
    // The book kept after the save is the book written, indexed as a fresh read indexes it.
    if (session().book.cache.index) {
      const BookIndex fresh = IndexBook(std::make_shared<const std::string>(written));
      EXPECT_EQ(*session().book.cache.index->bytes, written);
      EXPECT_EQ(session().book.cache.index->pages, fresh.pages);
      EXPECT_EQ(session().book.cache.index->tail_as_written, fresh.tail_as_written);
    }

    // The rewrite as every other change of the book makes it.
    WriteFile(Book(), original);
    NewSession();
    Load(page);
    if (session().desk.page.IconCount == 0 || dx == 0) {
      EXPECT_EQ(written, original) << "a page with nothing to save was written";
      continue;
    }
    session().desk.page.IconRect[1].x =
        static_cast<std::int16_t>(session().desk.page.IconRect[1].x + dx);
    Session& s = session();
    RewriteBook(s, [&s](const iconbook::Book& book, const Page& shown, int out) {
      const PagePlace& place = book.pages[static_cast<std::size_t>(shown.CurrentPage - 1)];
      CopyItems(s.book, book, out, 0, place.open);
      WriteLine(s.console.machine, out, "{");
      for (int icon = 1; icon <= shown.IconCount; ++icon) WriteIconBlock(s.book, out, shown, icon);
      WriteLine(s.console.machine, out, "}");
      CopyItems(s.book, book, out, place.close + 1, book.items.size());
    });
    EXPECT_EQ(written, ReadFile(Book()));
    ++saved;
  }
  EXPECT_GT(saved, 100);
}

// An undo step taken in memory: the index carried over the change is the index a fresh read
// of the new bytes makes, for changes anywhere (a byte, a page, the tail, a byte-order mark),
// and a book that does not nest is refused alike.
TEST(SplicedIndexTest, TheIndexCarriedOverAChangeIsTheIndexOfTheNewBytes) {
  std::mt19937 random(20270104);
  const auto pick = [&random](std::size_t n) { return n == 0 ? 0 : random() % n; };
  int carried = 0;
  for (int round = 0; round < 2000; ++round) {
    const std::string old_book = (pick(20) == 0 ? "\xEF\xBB\xBF" : "") + GeneratedBook(random);
    BookIndex old_index;
    try {
      old_index = IndexBook(std::make_shared<const std::string>(old_book));
    } catch (const FatalError&) {
      continue;
    }
    // A piece of another book, or a few bytes that shape it, in place of a part of this one.
    const std::string other = GeneratedBook(random);
    const std::string pieces[] = {"{", "}", "[", "]", "\r\n", "\r", "\n", "x", "\"", ","};
    const std::size_t at = pick(old_book.size() + 1);
    const std::size_t removed = pick(std::min<std::size_t>(old_book.size() - at, 200) + 1);
    const std::size_t start = pick(other.size());
    const std::string inserted =
        pick(2) == 0 ? other.substr(start, pick(200)) : pieces[pick(std::size(pieces))];
    const std::string new_book = old_book.substr(0, at) + inserted + old_book.substr(at + removed);
    SCOPED_TRACE(old_book + "\n=> at " + std::to_string(at) + " less " + std::to_string(removed) +
                 " add \"" + inserted + "\"");
    std::string fresh_report, spliced_report;
    BookIndex fresh, spliced;
    try {
      fresh = IndexBook(std::make_shared<const std::string>(new_book));
    } catch (const FatalError& error) {
      fresh_report = error.what();
    }
    try {
      spliced = SplicedIndex(old_index, std::make_shared<const std::string>(new_book), at, removed,
                             inserted.size());
    } catch (const FatalError& error) {
      spliced_report = error.what();
    }
    ASSERT_EQ(spliced_report, fresh_report);
    if (!fresh_report.empty()) continue;
    ASSERT_EQ(spliced.pages, fresh.pages);
    ASSERT_EQ(spliced.tail_as_written, fresh.tail_as_written);
    for (const PageSpan& span : spliced.pages)
      ASSERT_TRUE(span.title.empty() || (span.title.data() >= spliced.bytes->data() &&
                                         span.title.data() + span.title.size() <=
                                             spliced.bytes->data() + spliced.bytes->size()));
    ++carried;
  }
  EXPECT_GT(carried, 1000);
}

// The index, which reads only how the blocks nest, refuses exactly the books the full reading
// refuses, with its report: a bracket may stand alone in an icon's first four fields (a program
// line "[" is one), and in no field after them.
TEST_F(BookCacheTest, TheIndexRefusesTheBooksTheFullReadingRefuses) {
  for (int field = 1; field <= 6; ++field)
    for (const char* bracket : {"[", "{", "}"}) {
      std::vector<std::string> fields = {"1", "2", "prog", "C:\\dir", "extra", "more"};
      fields[static_cast<std::size_t>(field - 1)] = bracket;
      std::string book = "P\r\n{\r\nterminal.pic\r\n[\r\n";
      for (const std::string& item : fields) book += item + "\r\n";
      book += "]\r\n}\r\n";
      SCOPED_TRACE(book);
      const auto bytes = std::make_shared<const std::string>(book);
      const std::string full = ReportOf([&] { ParseBook(bytes); });
      EXPECT_EQ(ReportOf([&] { IndexBook(bytes); }), full);
      EXPECT_EQ(full == "(no failure)", field <= 4);
    }
}

}  // namespace
}  // namespace iconbook

namespace iconbook {
namespace {

// The search as a plain walk over the book read whole, page after page: what the index must
// find, for any text, page shown and starting page.
std::optional<FoundIcon> WalkedSearch(const Page& s, const std::string& text, int from) {
  auto fold = [](const std::string& t) { return EncodeUtf8(FoldCase(DecodeText(t))); };
  const std::string wanted = fold(text);
  const iconbook::Book book = ReadBook();
  const int pages = static_cast<int>(book.pages.size());
  if (from < 1 || from > pages) from = 1;
  for (int k = 0; k < pages; ++k) {
    const int page = (from - 1 + k) % pages + 1;
    if (page == s.CurrentPage) {
      for (int i = 1; i <= s.IconCount; ++i)
        if (fold(s.IconProgram[static_cast<std::size_t>(i)]).find(wanted) != std::string::npos)
          return FoundIcon{page, i};
      continue;
    }
    const auto& icons = book.pages[static_cast<std::size_t>(page - 1)].icons;
    for (std::size_t i = 0; i < icons.size(); ++i)
      if (fold(ReadIconBlock(book, icons[i]).program).find(wanted) != std::string::npos)
        return FoundIcon{page, static_cast<int>(i) + 1};
  }
  return std::nullopt;
}

// The first keystroke of a start looks through the book's bytes rather than an index: it finds
// what the walk finds, for every text, and a program line folded onto ASCII (the Kelvin sign,
// the long s) is still found by its ASCII letters.
TEST_F(BookCacheTest, ASearchOfTheBooksBytesFindsWhatAWalkFinds) {
  std::mt19937 random(20270105);
  const std::string marks[] = {"", "\xE2\x84\xAA", "\xC5\xBF"};  // K and s folded to ASCII
  for (int round = 0; round < 60; ++round) {
    std::string book = GeneratedBook(random);
    const std::string& mark = marks[random() % 3];
    if (!mark.empty()) book += "M\r\n{\r\np.pic\r\n[\r\n1\r\n2\r\nta" + mark + "e\r\n]\r\n}\r\n";
    WriteFile(Book(), book);
    int pages = 0;
    try {
      pages = static_cast<int>(ReadBook().pages.size());
    } catch (const FatalError&) {
      continue;
    }
    SCOPED_TRACE(book);
    for (const char* text :
         {"prog 1", "PROG", "a,b", "C:\\dir", "terminal", "{", "ake", "ase", "g 3", "zz", "]"}) {
      const int shown = 1 + static_cast<int>(random() % static_cast<unsigned>(pages));
      const int from = static_cast<int>(random() % static_cast<unsigned>(pages + 2));
      NewSession();
      StartUp(session());
      Load(shown);
      SCOPED_TRACE(std::string(text) + " shown " + std::to_string(shown) + " from " +
                   std::to_string(from));
      const auto want = WalkedSearch(session().desk.page, text, from);
      const auto got = FindIconByProgram(session().book, session().desk.page, text, from);
      ASSERT_EQ(got.has_value(), want.has_value());
      if (want) {
        EXPECT_EQ(got->page, want->page);
        EXPECT_EQ(got->entry, want->entry);
      }
    }
  }
}

TEST_F(BookCacheTest, TheFindIndexFindsWhatAWalkOverTheBookFinds) {
  // Pages with no icons, icons with no program, programs in other scripts and cases.
  WriteFile(
      Book(),
      "E\r\n{\r\n}\r\n"
      "P2\r\n{\r\nterminal.pic\r\n[\r\n1\r\n2\r\nXterm -e top\r\nC:\\\r\n]\r\n"
      "terminal.pic\r\n[\r\n1\r\n2\r\n]\r\nterminal.pic\r\n[\r\n1\r\n2\r\nMÚSICA\r\n]\r\n}\r\n"
      "E2\r\n{\r\n}\r\n"
      "P4\r\n{\r\nterminal.pic\r\n[\r\n1\r\n2\r\nΩμέγα top\r\nC:\\\r\n]\r\n"
      "terminal.pic\r\n[\r\n1\r\n2\r\n\"a,top\"\r\nC:\\\r\n]\r\n}\r\n");
  const char* const texts[] = {"top", "TOP", "xterm", "música", "ΩΜ",
                               "a,t", "zzz", "e",     "p",      "memory"};
  for (int shown = 1; shown <= 5; ++shown)
    for (int from = 0; from <= 5; ++from) {
      NewSession();
      StartUp(session());
      Load(shown);
      // The page shown as memory holds it: its first program renamed, unsaved.
      if (session().desk.page.IconCount > 0) session().desk.page.IconProgram[1] = "memory top";
      for (const char* text : texts) {
        SCOPED_TRACE(std::string(text) + " shown " + std::to_string(shown) + " from " +
                     std::to_string(from));
        const auto want = WalkedSearch(session().desk.page, text, from);
        const auto got = FindIconByProgram(session().book, session().desk.page, text, from);
        ASSERT_EQ(got.has_value(), want.has_value());
        if (want) {
          EXPECT_EQ(got->page, want->page);
          EXPECT_EQ(got->entry, want->entry);
        }
      }
    }
}

}  // namespace
}  // namespace iconbook
