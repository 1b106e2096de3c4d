// The book file: loading and saving the current page, the rewrite that never loses the book,
// pages found by their place, books without pages, and reports for malformed books.

#include "book/book_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/session.h"
#include "base/fatal.h"
#include "host/file_calls.h"
#include "machine/channels.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

// The lines joined as the book holds them, each ending in CR LF.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

class BookFileTest : public HeadlessTest {
 protected:
  BookFileTest() { CopyDeskFiles(scratch_.path(), {"terminal.pic", "editor.pic"}); }

  void WriteBook(const std::string& text) { WriteFile(scratch_.path() / "book.dat", text); }
  std::string BookText() { return ReadFile(scratch_.path() / "book.dat"); }
  void Load(int page) {
    session().desk.page.CurrentPage = static_cast<std::int16_t>(page);
    LocatePage(session());
    LoadPageIcons(session());
  }
};

TEST_F(BookFileTest, LoadAndSaveRoundTrip) {
  WriteBook(Lines({"Kavel",
                   "{",
                   "terminal.pic",
                   "[",
                   " 100 ",
                   " 100 ",
                   "x-terminal-emulator",
                   "C:\\tmp",
                   "]",
                   "}",  //
                   "Tools",
                   "{",
                   "editor.pic",
                   "[",
                   " 40 ",
                   " 60 ",
                   "edit",
                   "C:\\work",
                   "]",
                   "terminal.pic",
                   "[",
                   " 200 ",
                   " 60 ",
                   "]",
                   "}",  //
                   "Empty",
                   "{",
                   "}"}));
  Load(2);
  EXPECT_EQ(session().desk.page.PageTitle, "Tools");
  ASSERT_EQ(session().desk.page.IconCount, 2);
  EXPECT_EQ(session().desk.page.IconPicture[1], "editor.pic");
  EXPECT_EQ(session().desk.page.IconRect[1].x, 40);
  EXPECT_EQ(session().desk.page.IconRect[1].y, 60);
  EXPECT_EQ(session().desk.page.IconRect[1].width, 41);  // from the picture, not the book
  EXPECT_EQ(session().desk.page.IconRect[1].height, 40);
  EXPECT_EQ(session().desk.page.IconProgram[1], "edit");
  EXPECT_EQ(session().desk.page.IconDirectory[1], "C:\\work");
  EXPECT_EQ(session().desk.page.IconPicture[2], "terminal.pic");
  EXPECT_EQ(session().desk.page.IconRect[2].x, 200);
  EXPECT_EQ(session().desk.page.IconRect[2].width, 40);
  EXPECT_EQ(session().desk.page.IconProgram[2], "");
  EXPECT_EQ(session().desk.page.IconDirectory[2], "");

  session().desk.page.IconRect[1].x = -5;  // as a drag leaves it
  SavePage(session());
  // Other pages lose the blanks around their coordinates; the icon without program and
  // directory comes back in the full form with two empty lines.
  const std::string saved = Lines({"Kavel",
                                   "{",
                                   "terminal.pic",
                                   "[",
                                   "100",
                                   "100",
                                   "x-terminal-emulator",
                                   "C:\\tmp",
                                   "]",
                                   "}",  //
                                   "Tools",
                                   "{",
                                   "editor.pic",
                                   "[",
                                   "-5 ",
                                   " 60 ",
                                   "edit",
                                   "C:\\work",
                                   "]",
                                   "terminal.pic",
                                   "[",
                                   " 200 ",
                                   " 60 ",
                                   "",
                                   "",
                                   "]",
                                   "}",  //
                                   "Empty",
                                   "{",
                                   "}"});
  EXPECT_EQ(BookText(), saved);
  EXPECT_FALSE(fs::exists(scratch_.path() / "junk"));

  Load(2);
  EXPECT_EQ(session().desk.page.IconRect[1].x, -5);
  SavePage(session());
  EXPECT_EQ(BookText(), saved);

  Load(3);
  EXPECT_EQ(session().desk.page.PageTitle, "Empty");
  EXPECT_EQ(session().desk.page.IconCount, 0);
}

// Books that loaded as something else: every page and field comes back, and a save writes
// a book that reads the same again.
TEST_F(BookFileTest, BooksWithOtherLineEndsAndQuotesLoadWhole) {
  const struct {
    const char* what;
    std::string book;
    const char* title2;   // the second page's title
    const char* program;  // the first page's icon
    const char* directory;
    const char* saved_line;  // a line the save writes
  } cases[] = {
      {"lines ended by CR alone", "P1\r{\rterminal.pic\r[\r10\r20\rprog\rC:\\tmp\r]\r}\rP2\r{\r}\r",
       "P2", "prog", "C:\\tmp", "\r\nprog\r\n"},
      {"a title with no closing quote",
       "\"P1\r\n{\r\nterminal.pic\r\n[\r\n10\r\n20\r\nprog\r\nC:\\tmp\r\n]\r\n}\r\nP2\r\n{\r\n}"
       "\r\n",
       "P2", "prog", "C:\\tmp", "\r\nP2\r\n"},
      {"quoted fields holding commas",
       "P1\r\n{\r\nterminal.pic\r\n[\r\n10\r\n20\r\n\"prog a,b\"\r\n\"C:\\games, "
       "old\"\r\n]\r\n}\r\n"
       "P2\r\n{\r\n}\r\n",
       "P2", "prog a,b", "C:\\games, old", "\r\n\"C:\\games, old\"\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewSession();
    WriteBook(c.book);
    for (int round = 0; round < 2; ++round) {
      CountPages(session());
      EXPECT_EQ(session().desk.page.PageCount, 2);
      Load(1);
      EXPECT_EQ(session().desk.page.PageTitle, "P1");
      ASSERT_EQ(session().desk.page.IconCount, 1);
      EXPECT_EQ(session().desk.page.IconRect[1].x, 10);
      EXPECT_EQ(session().desk.page.IconProgram[1], c.program);
      EXPECT_EQ(session().desk.page.IconDirectory[1], c.directory);
      Load(2);
      EXPECT_EQ(session().desk.page.PageTitle, c.title2);
      Load(1);
      ++session().desk.page.IconRect[1].y;  // dragged, so that the save writes
      SavePage(session());                  // the second round reads what the save wrote
      EXPECT_NE(BookText().find(c.saved_line), std::string::npos) << BookText();
    }
  }
}

// Two pages with one title, and a title that is also an earlier picture, program or
// directory: the page shown is the one at its place, and only its block is saved.
TEST_F(BookFileTest, PagesAreFoundByTheirPlaceNotTheirTitle) {
  const struct {
    const char* what;
    std::vector<std::string> before;  // everything before page 2's block
  } cases[] = {
      {"two pages titled alike", {"Same", "{", "a.pic", "[", "1", "2", "]", "}", "Same"}},
      {"a title that is an earlier picture, program and directory",
       {"Kavel", "{", "Tools", "[", "1", "2", "Tools", "Tools", "]", "}", "Tools"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> after = {"]", "}", "Last", "{", "}"};
    auto book = c.before;
    for (const char* line : {"{", "terminal.pic", "[", "300", "200", "prog", "dir"})
      book.push_back(line);
    book.insert(book.end(), after.begin(), after.end());
    WriteBook(Lines(book));

    Load(2);
    EXPECT_EQ(session().desk.page.PageTitle, c.before.back());
    ASSERT_EQ(session().desk.page.IconCount, 1);
    EXPECT_EQ(session().desk.page.IconPicture[1], "terminal.pic");
    EXPECT_EQ(session().desk.page.IconRect[1].x, 300);

    session().desk.page.IconRect[1].x = 77;
    SavePage(session());
    auto expected = c.before;
    for (const char* line : {"{", "terminal.pic", "[", " 77 ", " 200 ", "prog", "dir"})
      expected.push_back(line);
    expected.insert(expected.end(), after.begin(), after.end());
    EXPECT_EQ(BookText(), Lines(expected));
  }
}

TEST_F(BookFileTest, AFailedRewriteLeavesTheBookAsItWasAndIsReported) {
  const std::string book =
      Lines({"Kavel", "{", "terminal.pic", "[", " 10 ", " 20 ", "", "", "]", "}", "Two", "{", "}"});
  const struct {
    const char* what;
    std::function<void()> prepare;
    std::function<void()> rewrite;
    const char* report;
  } cases[] = {
      {"junk cannot be opened", [] { fs::create_directory("junk"); }, [&] { SavePage(session()); },
       "cannot open 'junk': Is a directory"},
      {"writing junk fails", [] {},
       [&] {
         const FileSizeLimit limit(16);
         SavePage(session());
       },
       "cannot write 'junk': File too large"},
      {"the copy step fails half way", [] {},
       [&] {
         RewriteBook(session(), [&](const Book& old, const Page&, int out) {
           WriteLine(session().console.machine, out, old.items[0].text);
           Fatal("copy step failed");
         });
       },
       "copy step failed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBook(book);
    Load(1);
    session().desk.page.IconRect[1].x = 99;
    fs::remove("junk");  // the listing of the load left it
    c.prepare();
    EXPECT_EQ(ReportOf(c.rewrite), c.report);
    EXPECT_EQ(BookText(), book);
    EXPECT_EQ(FreeChannel(session().console.machine), 1) << "a channel was left open";

    // Once the obstacle is gone the same save goes through.
    fs::remove("junk");
    SavePage(session());
    EXPECT_NE(BookText().find(" 99 \r\n"), std::string::npos);
    EXPECT_FALSE(fs::exists("junk"));
  }
}

// Saves go to the user's real file and never through a scratch file's link; the book keeps
// its permissions, and nothing of ours is left beside it.
TEST_F(BookFileTest, SavesWriteWhereTheUsersFileIsAndNeverThroughAScratchLink) {
  const std::string book = Lines({"Kavel", "{", "terminal.pic", "[", "10", "20", "", "", "]", "}"});
  const fs::path elsewhere = scratch_.path() / "elsewhere";
  fs::create_directory(elsewhere);
  const struct {
    const char* what;
    std::function<fs::path()> prepare;  // returns the file that holds the book
    fs::perms perms;
    bool junk_link = false;  // junk is a link to a file outside the desk when the save starts
  } cases[] = {
      {"book.dat links to a file in another directory",
       [&] {
         WriteFile(elsewhere / "real.dat", book);
         fs::create_symlink(elsewhere / "real.dat", "book.dat");
         return elsewhere / "real.dat";
       },
       fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read},
      {"book.dat links to a file beside it",
       [&] {
         WriteFile("mine.dat", book);
         fs::create_symlink("mine.dat", "book.dat");
         return scratch_.path() / "mine.dat";
       },
       fs::perms::owner_read | fs::perms::owner_write},
      {"junk links to a file outside the desk",
       [&] {
         WriteBook(book);
         WriteFile(elsewhere / "precious", "precious");
         return scratch_.path() / "book.dat";
       },
       fs::perms::owner_read | fs::perms::owner_write, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"book.dat", "junk", "mine.dat"}) fs::remove(name);
    fs::remove_all(elsewhere);
    fs::create_directory(elsewhere);
    const fs::path real = c.prepare();
    fs::permissions(real, c.perms);
    Load(1);
    fs::remove("junk");  // the listing of the load left it
    if (c.junk_link) fs::create_symlink(elsewhere / "precious", "junk");
    session().desk.page.IconRect[1].x = 99;
    SavePage(session());
    EXPECT_NE(ReadFile(real).find("\r\n 99 \r\n"), std::string::npos) << ReadFile(real);
    EXPECT_EQ(fs::status(real).permissions(), c.perms);
    EXPECT_FALSE(fs::exists(fs::symlink_status("junk")));
    if (c.junk_link) {
      EXPECT_EQ(ReadFile(elsewhere / "precious"), "precious");
    }
    if (real != scratch_.path() / "book.dat") {
      EXPECT_TRUE(fs::is_symlink("book.dat"));
    }
    std::size_t beside = 0;
    for (const auto& entry : fs::directory_iterator(elsewhere))
      beside += entry.path().filename().string().find(".new-") != std::string::npos;
    EXPECT_EQ(beside, 0u);
  }
}

// A book with nothing in it, blank lines and a byte-order mark aside, gets its first page.
TEST_F(BookFileTest, AMissingOrEmptyBookGetsThePageKavel) {
  const struct {
    const char* what;
    bool exists;
    std::string before;
    std::string after;
  } cases[] = {
      {"missing", false, "", Lines({"Kavel", "{", "}"})},
      {"empty", true, "", Lines({"Kavel", "{", "}"})},
      {"blank lines", true, Lines({"", " "}), Lines({"", " ", "Kavel", "{", "}"})},
      {"a byte-order mark alone", true, "\xEF\xBB\xBF",
       "\xEF\xBB\xBF" + Lines({"", "Kavel", "{", "}"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove("book.dat");
    if (c.exists) WriteBook(c.before);
    session().desk.page.PageTitle = "";
    session().desk.page.PageCount = 0;
    Load(1);
    EXPECT_EQ(BookText(), c.after);
    EXPECT_EQ(session().desk.page.PageTitle, "Kavel");
    EXPECT_EQ(session().desk.page.PageCount, 1);
    EXPECT_EQ(session().desk.page.IconCount, 0);
    CountPages(session());
    EXPECT_EQ(session().desk.page.PageCount, 1);
  }
}

// A book.dat that holds text but no page is some other file, most often one of the user's own
// that a link leads to (a shell's profile, a sync tool's note): it is refused, naming it, and
// never written, not even to add a page.
TEST_F(BookFileTest, TextWithoutAPageIsNoBookAndIsLeftAsItIs) {
  const std::string profile = "# ~/.profile\nexport PATH=\"$HOME/bin:$PATH\"\n";
  const fs::path elsewhere = scratch_.path() / "home" / ".profile";
  fs::create_directories(elsewhere.parent_path());
  WriteFile(elsewhere, profile);
  const struct {
    const char* what;
    std::function<void()> make;
    fs::path file;  // the file that must stay as it was
    std::string report;
  } cases[] = {
      {"notes only",
       [this] {
         WriteBook(Lines({"notes", ""}));
       },
       "book.dat",
       (scratch_.path() / "book.dat").string() +
           " holds no page, so it is no book: it is left as it is"},
      {"a last line without its end", [this] { WriteBook("notes"); }, "book.dat",
       (scratch_.path() / "book.dat").string() +
           " holds no page, so it is no book: it is left as it is"},
      {"a link to the user's profile", [&] { fs::create_symlink(elsewhere, "book.dat"); },
       elsewhere,
       (scratch_.path() / "book.dat").string() + " (a link to " + elsewhere.string() +
           ") holds no page, so it is no book: it is left as it is"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove("book.dat");
    c.make();
    const std::string before = ReadFile(c.file);
    EXPECT_EQ(ReportOf([this] { Load(1); }), c.report);
    EXPECT_EQ(ReadFile(c.file), before);
    EXPECT_EQ(ReadFile(elsewhere), profile);
  }
}

TEST_F(BookFileTest, MalformedBooksAreReportedWithTheirLineAndLeftAsTheyWere) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
    const char* report;
  } cases[] = {
      {"page never closed",
       {"Kavel", "{", "terminal.pic", "[", "1", "2", "]"},
       "book.dat line 2: expected \"}\" to close the page \"Kavel\", found the end of the file"},
      {"page closed only by the next page's",
       {"Kavel", "{", "terminal.pic", "[", "1", "2", "]", "Two", "{", "}"},
       "book.dat line 9: expected \"}\" to close the page \"Kavel\" of line 2, found \"{\""},
      {"icon never closed",
       {"Kavel", "{", "terminal.pic", "[", "1", "2", "p", "d"},
       "book.dat line 4: expected \"]\" to close the icon, found the end of the file"},
      {"icon closed only by a later icon's",
       {"Kavel", "{", "terminal.pic", "[", "1", "2", "p", "d", "}", "Two", "{", "editor.pic", "[",
        "3", "4", "]", "}"},
       "book.dat line 9: expected \"]\" to close the icon of line 4, found \"}\""},
      {"coordinate with letters",
       {"Kavel", "{", "terminal.pic", "[", "10", "abc", "]", "}"},
       "book.dat line 6: expected a number, found 'abc'"},
      {"no y before the icon closes",
       {"Kavel", "{", "terminal.pic", "[", "10", "]", "}"},
       "book.dat line 6: expected the icon's x and y, found \"]\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string book = Lines(c.lines);
    WriteBook(book);
    EXPECT_EQ(ReportOf([this] { Load(1); }), c.report);
    EXPECT_EQ(BookText(), book);
    EXPECT_EQ(FreeChannel(session().console.machine), 1);
  }
}

TEST_F(BookFileTest, FileExistsMatchesAnEmptyFileAndIgnoresCase) {
  WriteFile(scratch_.path() / "BOOK.DAT", "");
  EXPECT_EQ(FileExists(session().console.machine, "book.dat"), 1);
  EXPECT_EQ(FileExists(session().console.machine, "cpg.~~"), 0);
}

// The exact name costs one look-up and no listing; only a name missing in that case lists the
// directory. A look-up or listing that fails is reported, never answered "missing".
TEST_F(BookFileTest, FileExistsListsOnlyForAnotherCaseAndReportsWhatItCannotTell) {
  WriteFile(scratch_.path() / "BOOK.DAT", "");
  WriteFile(scratch_.path() / "cpg.~~", "1");
  SetFileCallFault(std::nullopt);
  EXPECT_EQ(FileExists(session().console.machine, "cpg.~~"), 1);
  EXPECT_EQ(FileCallsMade(FileCall::List), 0);
  EXPECT_EQ(FileExists(session().console.machine, "book.dat"), 1);
  EXPECT_GT(FileCallsMade(FileCall::List), 0);

  const struct {
    const char* name;
    FileCallFault fault;
    const char* report;
  } cases[] = {
      {"cpg.~~", {FileCall::Stat, 1, EIO}, "cannot look for 'cpg.~~': Input/output error"},
      {"cpg.~~", {FileCall::Stat, 1, EACCES}, "cannot look for 'cpg.~~': Permission denied"},
      {"book.dat", {FileCall::List, 1, EIO}, "cannot list '.': Input/output error"},  // opening
      {"book.dat", {FileCall::List, 2, EIO}, "cannot list '.': Input/output error"},  // reading
      {"book.dat", {FileCall::Stat, 2, EIO}, "cannot look for 'book.dat': Input/output error"},
  };
  for (const auto& c : cases) {
    SetFileCallFault(c.fault);
    EXPECT_EQ(ReportOf([&] { FileExists(session().console.machine, c.name); }), c.report) << c.name;
  }
}

// A book.dat the look-up missed, as one made just after it: the default book is written beside
// and never moved over it.
TEST_F(BookFileTest, TheDefaultBookNeverReplacesABookThatIsThere) {
  const std::string book = Lines({"Mine", "{", "}", "Other", "{", "}"});
  WriteBook(book);
  // The second look-up is the one that tells whether book.dat is there.
  SetFileCallFault(FileCallFault{FileCall::Stat, 2, ENOENT});
  Load(1);
  EXPECT_TRUE(FileCallFaultMet());
  EXPECT_EQ(session().desk.page.PageTitle, "Mine");
  EXPECT_EQ(BookText(), book);
}

}  // namespace
}  // namespace iconbook
