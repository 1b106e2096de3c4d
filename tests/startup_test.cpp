// Start-up and shutdown: the first start in a bare directory, page numbers out of range, the
// page and page number written at the end, and clear reports for files that cannot be used.

#include "app/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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

const std::vector<std::string> kSystemFiles = {"flipl.pic", "flipr.pic",  "up.pic",   "down.pic",
                                               "pgup.pic",  "pgdown.pic", "okay.pic", "cancel.pic",
                                               "yes.pic",   "no.pic",     "jot.mnu"};

const std::string kKavel = "Kavel\r\n{\r\n}\r\n";

// A book of n pages titled P1..Pn, each with one icon whose x is 10 times its page number.
std::string NumberedPages(int n) {
  std::string book;
  for (int i = 1; i <= n; ++i)
    book += "P" + std::to_string(i) + "\r\n{\r\nterminal.pic\r\n[\r\n" + std::to_string(10 * i) +
            "\r\n100\r\n\r\n\r\n]\r\n}\r\n";
  return book;
}

class StartUpTest : public HeadlessTest {
 protected:
  StartUpTest() { CopyDeskFiles(scratch_.path(), kSystemFiles); }
  fs::path Here(const std::string& name) const { return scratch_.path() / name; }
};

TEST_F(StartUpTest, FirstStartInADirectoryWithOnlyTheMenusAndThePictures) {
  // A run whose script runs out never reaches shutdown: the files as they stand mid-run.
  const fs::path during = Here("during");
  const fs::path whole = Here("whole");
  for (const auto& dir : {during, whole}) {
    fs::create_directory(dir);
    CopyDeskFiles(dir, kSystemFiles);
  }
  const ProgramResult running = RunScript(during, "wait 0.2\nshot s.png\n");
  EXPECT_EQ(running.status, 3) << running.output;
  EXPECT_EQ(ReadFile(during / "cpg.~~"), "1 \r\n");
  EXPECT_EQ(ReadFile(during / "book.dat"), kKavel);
  const IndexedImage shot = ReadShot(during / "s.png");
  ASSERT_EQ(shot.height, 480);
  int ink_below = 0;
  for (int y = 17; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) ink_below += shot.At(x, y) != 0;
  EXPECT_EQ(ink_below, 0) << "the new page has no icons";
  int title_ink = 0;
  for (int y = 0; y < 14; ++y)
    for (int x = 456; x < 496; ++x) title_ink += shot.At(x, y) == 15;
  EXPECT_GT(title_ink, 0);

  const ProgramResult ended = RunScript(whole, "wait 0.2\nclose\n");
  EXPECT_EQ(ended.status, 0) << ended.output;
  EXPECT_EQ(ReadFile(whole / "cpg.~~"), " 1 \r\n");
  EXPECT_EQ(ReadFile(whole / "book.dat"), kKavel);
  EXPECT_FALSE(fs::exists(whole / "junk"));
}

TEST_F(StartUpTest, APageNumberOutOfRangeIsBroughtInRange) {
  const struct {
    const char* cpg;  // nullptr: no cpg.~~
    bool book;        // false: no book.dat
    int page;
    const char* written;
  } cases[] = {
      {"2 \r\n", true, 2, " 2 \r\n"},
      {"0 \r\n", true, 1, " 1 \r\n"},
      {" -3 \r\n", true, 1, " 1 \r\n"},
      {"99 \r\n", true, 3, " 3 \r\n"},
      {"5 \r\n", false, 1, " 1 \r\n"},
      {nullptr, true, 1, " 1 \r\n"},
      // The launcher's own note: anything but a number means page 1.
      {"", true, 1, " 1 \r\n"},
      {"\r\n", true, 1, " 1 \r\n"},
      {"abc\r\n", true, 1, " 1 \r\n"},
      {"99999\r\n", true, 1, " 1 \r\n"},
  };
  CopyDeskFiles(scratch_.path(), {"terminal.pic"});
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("cpg ") + (c.cpg ? c.cpg : "missing") + (c.book ? "" : ", no book"));
    NewSession();
    fs::remove(Here("cpg.~~"));
    fs::remove(Here("book.dat"));
    if (c.cpg) WriteFile(Here("cpg.~~"), c.cpg);
    if (c.book) WriteFile(Here("book.dat"), NumberedPages(3));
    StartUp(session());
    EXPECT_EQ(session().desk.page.CurrentPage, c.page);
    if (c.book) {
      EXPECT_EQ(session().desk.page.PageCount, 3);
      EXPECT_EQ(session().desk.page.PageTitle, "P" + std::to_string(c.page));
      ASSERT_EQ(session().desk.page.IconCount, 1);
      EXPECT_EQ(session().desk.page.IconRect[1].x, 10 * c.page);
    } else {
      EXPECT_EQ(session().desk.page.PageCount, 1);
      EXPECT_EQ(session().desk.page.PageTitle, "Kavel");
    }
    Shutdown(session());
    EXPECT_EQ(ReadFile(Here("cpg.~~")), c.written);
    if (!c.book) {
      EXPECT_EQ(ReadFile(Here("book.dat")), kKavel);
    }
  }
}

TEST_F(StartUpTest, APageNumberThatCannotBeReadMeansPageOne) {
  CopyDeskFiles(scratch_.path(), {"terminal.pic"});
  WriteFile(Here("book.dat"), NumberedPages(3));
  WriteFile(Here("cpg.~~"), "2 \r\n");
  // As a file this user may not read, also for root, who may read every file.
  SetFileCallFault(FileCallFault{FileCall::Access, FileCallFault::kEveryCall, EACCES, "cpg.~~"});
  StartUp(session());
  SetFileCallFault(std::nullopt);
  EXPECT_EQ(session().desk.page.CurrentPage, 1);
  Shutdown(session());
  EXPECT_EQ(ReadFile(Here("cpg.~~")), " 1 \r\n");
}

TEST_F(StartUpTest, ShutdownSavesTheIconsAsMovedAndThePageNumber) {
  CopyDeskFiles(scratch_.path(), {"terminal.pic"});
  WriteFile(Here("book.dat"), NumberedPages(3));
  WriteFile(Here("cpg.~~"), "2 \r\n");
  StartUp(session());
  session().desk.page.IconRect[1].x = 321;
  Shutdown(session());
  EXPECT_EQ(ReadFile(Here("cpg.~~")), " 2 \r\n");
  const std::string book = ReadFile(Here("book.dat"));
  const std::string page2 = "P2\r\n{\r\nterminal.pic\r\n[\r\n 321 \r\n 100 \r\n\r\n\r\n]\r\n}\r\n";
  EXPECT_NE(book.find(page2), std::string::npos) << book;
  EXPECT_EQ(book.find("\r\n 10 \r\n"), std::string::npos) << "only page 2 is rewritten";
  EXPECT_FALSE(fs::exists(Here("junk")));
}

TEST_F(StartUpTest, APageNumberThatCannotBeWrittenLeavesTheOldOne) {
  WriteFile(Here("cpg.~~"), "1 \r\n");
  StartUp(session());
  session().desk.page.CurrentPage = 1;
  fs::remove(Here("junk"));              // the listings of the start left it
  fs::create_directories(Here("junk"));  // the new number cannot be written
  EXPECT_NE(ReportOf([&] { Shutdown(session()); }).find("junk"), std::string::npos);
  EXPECT_EQ(ReadFile(Here("cpg.~~")), "1 \r\n");
  fs::remove(Here("junk"));
  CloseAllChannels(session().console.machine);
  // The number goes through the launcher's own scratch file: a file of the user's is kept.
  WriteFile(Here("cpg.new"), "mine");
  Shutdown(session());
  EXPECT_EQ(ReadFile(Here("cpg.~~")), " 1 \r\n");
  EXPECT_EQ(ReadFile(Here("cpg.new")), "mine");
  EXPECT_FALSE(fs::exists(Here("junk")));
}

// The 16-bit page and icon counts would wrap; such a book is refused whole and left alone.
TEST_F(StartUpTest, BooksPastTheLimitsAreRefusedUntouched) {
  const std::string icon = "terminal.pic\r\n[\r\n1\r\n1\r\n]\r\n";
  std::string icons;
  for (int i = 0; i < 32768; ++i) icons += icon;
  const struct {
    const char* what;
    std::string book;
    const char* report;  // nullptr: it loads
  } cases[] = {
      {"32767 pages",
       NumberedPages(0) +
           [] {
             std::string b;
             for (int i = 0; i < 32767; ++i) b += "P\r\n{\r\n}\r\n";
             return b;
           }(),
       nullptr},
      {"32768 pages",
       [] {
         std::string b;
         for (int i = 0; i < 32768; ++i) b += "P\r\n{\r\n}\r\n";
         return b;
       }(),
       "book.dat holds 32768 pages; a book holds at most 32767"},
      {"32768 icons on a page", "One\r\n{\r\n}\r\nBig\r\n{\r\n" + icons + "}\r\n",
       "book.dat line 5: the page \"Big\" holds 32768 icons; a page holds at most 32767"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewSession();
    WriteFile(Here("book.dat"), c.book);
    WriteFile(Here("cpg.~~"), "1 \r\n");
    if (c.report) {
      EXPECT_EQ(ReportOf([&] { StartUp(session()); }), c.report);
    } else {
      StartUp(session());
      EXPECT_EQ(session().desk.page.PageCount, 32767);
    }
    EXPECT_EQ(ReadFile(Here("book.dat")), c.book);
  }
}

// A start after a program is handed the book the start before kept and counted: counted
// again only when book.dat changed meanwhile, and then refused as any start refuses it.
TEST_F(StartUpTest, AKeptBookIsCountedAgainOnceBookDatChanged) {
  WriteFile(Here("book.dat"), NumberedPages(2));
  WriteFile(Here("cpg.~~"), "1 \r\n");
  StartUp(session());
  const KeptBook::Cache kept = session().book.cache;
  NewSession();
  session().book.cache = kept;
  StartUp(session());
  EXPECT_EQ(session().desk.page.PageCount, 2);
  std::string past_the_limit;
  for (int i = 0; i < 32768; ++i) past_the_limit += "P\r\n{\r\n}\r\n";
  WriteFile(Here("book.dat"), past_the_limit);
  NewSession();
  session().book.cache = kept;
  EXPECT_EQ(ReportOf([&] { StartUp(session()); }),
            "book.dat holds 32768 pages; a book holds at most 32767");
}

// Found when the menus are read, not when the menu first opens.
const std::string kMenuWithAWideItem =
    "1\r\nFile\r\n6\r\na\r\nb\r\nc\r\nd\r\ne\r\n" + std::string(69, 'x') + "\r\n";
const std::string kWideItemReport = "jot.mnu line 9: item '" + std::string(69, 'x') +
                                    "' of menu 'File' is too wide for its pull-down; its items "
                                    "hold at most 68 characters";

TEST_F(StartUpTest, FilesThatCannotBeUsedAreReportedAndNothingIsLeftOpen) {
  const struct {
    const char* what;
    const char* menus;  // nullptr: no jot.mnu
    const char* cpg;
    const char* report;
  } cases[] = {
      {"no menu file", nullptr, "1 \r\n", "cannot open 'jot.mnu': no such file"},
      {"menu count not a number", "abc\r\n", "1 \r\n",
       "jot.mnu line 1: expected a number, found 'abc'"},
      {"negative menu count", "-1\r\n", "1 \r\n",
       "jot.mnu line 1: expected the number of menus, found -1"},
      {"item count not a number", "1\r\nFile\r\nthree\r\nExit\r\n", "1 \r\n",
       "jot.mnu line 3: expected a number, found 'three'"},
      {"seven items", "1\r\nFile\r\n7\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n", "1 \r\n",
       "jot.mnu line 3: menu 'File' has 7 items; a menu holds 0 to 6"},
      {"fewer menus than announced", "2\r\nFile\r\n1\r\nExit\r\n", "1 \r\n",
       "jot.mnu line 5: expected the title of menu 2, found the end of the file"},
      {"fewer items than announced", "1\r\nFile\r\n2\r\nExit\r\n", "1 \r\n",
       "jot.mnu line 5: expected item 2 of menu 'File', found the end of the file"},
      {"an item too wide for its pull-down", kMenuWithAWideItem.c_str(), "1 \r\n",
       kWideItemReport.c_str()},
  };
  WriteFile(Here("book.dat"), kKavel);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewSession();
    fs::remove(Here("jot.mnu"));
    if (c.menus) WriteFile(Here("jot.mnu"), c.menus);
    WriteFile(Here("cpg.~~"), c.cpg);
    EXPECT_EQ(ReportOf([&] { StartUp(session()); }), c.report);
    EXPECT_EQ(FreeChannel(session().console.machine), 1) << "a channel was left open";
    EXPECT_EQ(ReadFile(Here("cpg.~~")), c.cpg);
    EXPECT_EQ(ReadFile(Here("book.dat")), kKavel);
  }
}

// What the user is told is readable: a report quoting a huge line keeps its start and its end
// only, a menu file an editor began with a byte-order mark reads as without it, and a desk that
// takes no new files is named as such.
TEST_F(StartUpTest, ReportsAreShortAndSayWhatToChange) {
  WriteFile(Here("book.dat"), kKavel);
  const std::string huge = "1\r\nFile\r\n1\r\n" + std::string(1000000, 'x') + "\r\n";
  WriteFile(Here("jot.mnu"), huge);
  const std::string report = ReportOf([&] { StartUp(session()); });
  EXPECT_LE(report.size(), 400u) << report.substr(0, 200);
  EXPECT_TRUE(report.starts_with("jot.mnu line 4: ")) << report.substr(0, 100);

  NewSession();
  const std::string menus = ReadFile(std::string(ICONBOOK_DESK_DIR) + "/jot.mnu");
  WriteFile(Here("jot.mnu"), "\xEF\xBB\xBF" + menus);
  EXPECT_EQ(ReportOf([&] { StartUp(session()); }), "(no failure)");
  EXPECT_EQ(session().desk.MenuText[1][0], "File");

  // No page number yet, and the directory refuses new files.
  NewSession();
  fs::remove(Here("cpg.~~"));
  SetFileCallFault(FileCallFault{FileCall::Open, FileCallFault::kEveryCall, EACCES, "cpg.~~"});
  const std::string denied = ReportOf([&] { StartUp(session()); });
  SetFileCallFault(std::nullopt);
  EXPECT_EQ(denied, "cannot create 'cpg.~~': the directory " + scratch_.path().string() +
                        " is not writable");
}

// The report reaches the user from the real program, which leaves the book as it was.
TEST_F(StartUpTest, AMalformedBookEndsTheRunWithItsLine) {
  const std::string book =
      "Kavel\r\n{\r\nterminal.pic\r\n[\r\n10\r\n20\r\n]\r\neditor.pic\r\n[\r\n10\r\nabc\r\n]\r\n}"
      "\r\n";
  WriteFile(Here("book.dat"), book);
  const ProgramResult result = RunScript(scratch_.path(), "wait 0.2\nclose\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.output.find("iconbook: book.dat line 11: expected a number, found 'abc'\n"),
            std::string::npos)
      << result.output;
  EXPECT_EQ(ReadFile(Here("book.dat")), book);
}

// A pipe in a file's place would wait forever for a writer or a reader: it is refused at once.
TEST_F(StartUpTest, PipesInPlaceOfTheFilesAreRefusedAtOnce) {
  const struct {
    const char* file;
    const char* report;
  } cases[] = {
      {"book.dat", "iconbook: cannot open 'book.dat': not a regular file\n"},
      {"cpg.~~", "iconbook: cannot open 'cpg.~~': not a regular file\n"},
      {"jot.mnu", "iconbook: cannot open 'jot.mnu': not a regular file\n"},
      {"flipl.pic", "iconbook: cannot open picture 'flipl.pic': not a regular file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path desk = Here(std::string("desk-") + c.file);
    fs::create_directory(desk);
    CopyDeskFiles(desk, kSystemFiles);
    WriteFile(desk / "book.dat", kKavel);
    WriteFile(desk / "cpg.~~", "1\r\n");
    fs::remove(desk / c.file);
    ASSERT_EQ(::mkfifo((desk / c.file).c_str(), 0644), 0);
    WriteFile(desk / "test.script", "wait 0.2\nclose\n");
    const ProgramResult result =
        RunProgram(desk, {"timeout", "10", ICONBOOK_SCRIPT_BINARY, "test.script"});
    EXPECT_EQ(result.status, 1) << "124 means it hung";
    EXPECT_EQ(result.output, c.report);
  }
}

// A control character from a file never reaches the terminal raw: an escape sequence in a
// book could clear the screen or print over the report.
TEST_F(StartUpTest, ReportsSpellOutControlCharacters) {
  const std::string book = "Kavel\r\n{\r\nterminal.pic\r\n[\r\n10\r\n2\x1b[2J\t\x7f\r\n]\r\n}\r\n";
  WriteFile(Here("book.dat"), book);
  const ProgramResult result = RunScript(scratch_.path(), "wait 0.2\nclose\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.output.find("book.dat line 6: expected a number, found '2\\x1B[2J\\t\\x7F'\n"),
            std::string::npos)
      << result.output;
  EXPECT_EQ(result.output.find_first_of("\x1b\r\x7f"), std::string::npos) << result.output;
  EXPECT_STREQ(FatalError("a\rb\nc\x01\\d").what(), "a\\rb\\nc\\x01\\d");
}

}  // namespace
}  // namespace iconbook
