// Icons that would fail when started: each kind found on a fixture desk, marked on the desk,
// and listed by "Check the Book...", whose choice turns to the icon's page and frames it.

#include "runner/icon_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/page.h"
#include "book/book_file.h"
#include "commands/check_book.h"
#include "desk/focus_frame.h"
#include "host/file_calls.h"
#include "machine/dos_path.h"
#include "pictures/picture.h"
#include "tests/book_commands_fixture.h"
#include "tests/fault_sweep.h"
#include "video/image_layout.h"
#include "video/text_cells.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

// One icon block as the book holds it: the picture, then x, y, program and directory between
// brackets, each on its own CRLF line. The y is fixed at 40, so a test finds a picture by its x
// alone.
std::string Icon(const std::string& picture, int x, const std::string& program,
                 const std::string& directory) {
  return picture + "\r\n[\r\n " + std::to_string(x) + " \r\n 40 \r\n" + program + "\r\n" +
         directory + "\r\n]\r\n";
}

class IconCheckTest : public BookCommandsTest {
 protected:
  std::string Here() const { return scratch_.path().string(); }
  // Whether the icon's picture at (x, y) carries the mark in its top right corner.
  bool Marked(int x, int y, const std::string& picture_file) {
    ImageBuffer picture("the picture", kSmallBufferWords);
    LoadIconPicture(picture_file, picture);
    const int width = picture.width();
    for (int j = 0; j < 7; ++j)
      for (int i = 0; i < 7; ++i)
        if (session().console.screen.At(x + width - 7 + i, y + j) != (kMark[j][i] == 'X' ? 15 : 0))
          return false;
    return true;
  }
  static constexpr const char* kMark[] = {"XXXXXXX", "XXX.XXX", "XXX.XXX", "XXX.XXX",
                                          "XXXXXXX", "XXX.XXX", "XXXXXXX"};
};

TEST_F(IconCheckTest, EachKindOfBrokenIconIsFoundAndASoundOneIsNot) {
  MakeDesk(EmptyPages(1));
  WriteFile(scratch_.path() / "bad.pic", "not a picture");
  WriteFile(scratch_.path() / "notes.txt", "");
  const struct {
    const char* what;
    StoredIcon icon;
    std::string why;  // "" for an icon that starts
  } cases[] = {
      {"sound", {"terminal.pic", 0, 0, "sh -c true", Here(), {}}, ""},
      {"no program line", {"terminal.pic", 0, 0, "", Here(), {}}, ""},
      {"a directory that is gone",
       {"terminal.pic", 0, 0, "sh", "/no/such/dir", {}},
       "the directory /no/such/dir does not exist"},
      {"a program not on PATH",
       {"terminal.pic", 0, 0, "no-such-program-x --flag", Here(), {}},
       "the program no-such-program-x cannot be found"},
      {"a picture that is gone",
       {"gone.pic", 0, 0, "sh", Here(), {}},
       "the picture gone.pic cannot be loaded"},
      {"a file that is no picture",
       {"bad.pic", 0, 0, "sh", Here(), {}},
       "the picture bad.pic cannot be loaded"},
  };
  for (const auto& c : cases) EXPECT_EQ(WhyIconIsBroken(c.icon), c.why) << c.what;

  // On a DOS desk the program and its DOS directory are DOSBox's to find, through its drives;
  // the picture is looked at as on any desk.
  WriteFile(scratch_.path() / "dosbox.conf", "[autoexec]\r\nmount c " + Here() + "\r\n");
  fs::create_directories(scratch_.path() / "GAMES");
  WriteFile(scratch_.path() / "GAMES" / "GAME.EXE", "");
  EXPECT_EQ(WhyIconIsBroken({"terminal.pic", 0, 0, "GAME.EXE", "C:\\GAMES", {}}), "");
  EXPECT_EQ(WhyIconIsBroken({"gone.pic", 0, 0, "GAME.EXE", "C:\\GAMES", {}}),
            "the picture gone.pic cannot be loaded");
}

TEST_F(IconCheckTest, ABrokenIconIsMarkedInItsCornerAndASoundOneIsDrawnAsItsPicture) {
  MakeDesk("P1\r\n{\r\n" + Icon("terminal.pic", 40, "sh", Here()) +
           Icon("terminal.pic", 200, "sh", "/no/such/dir") + "}\r\n");
  Start();
  ASSERT_EQ(session().desk.page.IconCount, 2);
  ImageBuffer picture("the picture", kSmallBufferWords);
  LoadIconPicture("terminal.pic", picture);
  const int width = picture.width();
  for (int j = 0; j < 7; ++j)
    for (int i = 0; i < 7; ++i) {
      const int x = width - 7 + i;
      EXPECT_EQ(session().console.screen.At(40 + x, 40 + j), ImageAttribute(picture.data(), x, j))
          << "sound icon, " << x << "," << j;
    }
  EXPECT_TRUE(Marked(200, 40, "terminal.pic"));
}

TEST_F(IconCheckTest, TheCheckListsTheBrokenIconsAndTurnsToTheOneChosenAndFramesIt) {
  MakeDesk("Good\r\n{\r\n" + Icon("terminal.pic", 40, "sh", Here()) + "}\r\nBad\r\n{\r\n" +
           Icon("terminal.pic", 40, "sh", Here()) +
           Icon("editor.pic", 200, "no-such-program-x", Here()) + "}\r\n");
  const std::string before = BookText();
  Start();
  Drive(
      "choose Icon | Check the Book...\nwait 0.1\nshot list.png\nkey Enter\nwait 0.2\n"
      "shot framed.png\n");
  const IndexedImage list = ReadShot(scratch_.path() / "list.png");
  std::string beside;
  for (int row = 6; row <= 20; ++row) beside += ShownRow(list, row) + "\n";
  EXPECT_NE(beside.find("Bad: no-such-p"), std::string::npos) << beside;
  EXPECT_NE(beside.find("the program"), std::string::npos) << beside;
  EXPECT_NE(beside.find("cannot"), std::string::npos) << beside;
  EXPECT_EQ(session().desk.page.CurrentPage, 2);
  EXPECT_EQ(FocusedIcon(session().desk), 2);
  EXPECT_EQ(BookText(), before);
}

TEST_F(IconCheckTest, ABookWithNoBrokenIconIsToldSo) {
  MakeDesk("Good\r\n{\r\n" + Icon("terminal.pic", 40, "sh", Here()) + "}\r\n");
  Start();
  Drive("choose Icon | Check the Book...\nwait 0.1\nshot notice.png\n" + std::string(kClickOkay) +
        kSettle);
  EXPECT_NE(DialogText("notice.png").find("Every icon's program, directory and picture were"),
            std::string::npos)
      << DialogText("notice.png");
}

// A start looks at an icon once; the check looks afresh, and the desk's mark follows it.
TEST_F(IconCheckTest, AMendedIconLosesItsMarkWhenTheBookIsChecked) {
  // The path is named here but created after Start, so the first look finds it missing.
  const fs::path later = scratch_.path() / "later";
  // The empty second page is there to be turned to and back from.
  MakeDesk("P1\r\n{\r\n" + Icon("terminal.pic", 40, "sh", later.string()) +
           "}\r\nP2\r\n{\r\n}\r\n");
  Start();
  ASSERT_TRUE(Marked(40, 40, "terminal.pic"));
  fs::create_directory(later);
  // The directory exists by now, yet turning away and back draws the mark again: a page turn uses
  // the earlier answer.
  Drive("key PgDn\nwait 0.1\nkey PgUp\nwait 0.1\n");
  EXPECT_TRUE(Marked(40, 40, "terminal.pic")) << "looked at again on a page turn";
  Drive("choose Icon | Check the Book...\nwait 0.1\nshot notice.png\n" + std::string(kClickOkay) +
        kSettle);
  EXPECT_NE(DialogText("notice.png").find("Every icon's"), std::string::npos);
  EXPECT_FALSE(Marked(40, 40, "terminal.pic"));
}

// Icons that share a directory and a program, or a picture, are looked at once a check: a book
// of forty pages of them costs the disk what one page costs.
TEST_F(IconCheckTest, TheCheckLooksAtADirectoryProgramOrPictureOnceWhateverSharesIt) {
  const fs::path games = scratch_.path() / "games";
  fs::create_directory(games);
  WriteFile(games / "GAME.EXE", "");
  const std::string page = Icon("terminal.pic", 40, "game", games.string()) +
                           Icon("editor.pic", 120, "no-such-program-x", games.string()) +
                           Icon("terminal.pic", 200, "sh -c true", Here()) +
                           Icon("gone.pic", 280, "sh", "/no/such/dir");
  const auto calls_of_a_check = [&](int pages) {
    std::string book;
    for (int p = 1; p <= pages; ++p) book += "P" + std::to_string(p) + "\r\n{\r\n" + page + "}\r\n";
    MakeDesk(book);
    NewSession();
    Start();
    SetFileCallFault(FileCallFault{});  // counts the calls, fails none
    const auto broken = BrokenIconsOfTheBook(session().checked, session().book);
    std::vector<long> calls;
    for (const FileCall call : {FileCall::Open, FileCall::Stat, FileCall::Access, FileCall::List})
      calls.push_back(FileCallsMade(call));
    SetFileCallFault(std::nullopt);
    EXPECT_EQ(broken->size(), 2u * static_cast<std::size_t>(pages));
    return calls;
  };
  EXPECT_EQ(calls_of_a_check(40), calls_of_a_check(1));
}

// A faulty disk under the check: whichever file call fails, the check ends with what it found
// or with the report of that failure.
TEST_F(IconCheckTest, AFaultAtAnyFileCallOfTheCheckEndsItWellOrWithItsReport) {
  const fs::path games = scratch_.path() / "Games";
  fs::create_directories(games / "sub");
  WriteFile(games / "GO.BAT", "");
  WriteFile(games / "sub" / "tool", "#!/bin/sh\n");
  fs::permissions(games / "sub" / "tool", fs::perms::owner_all);
  MakeDesk("P1\r\n{\r\n" + Icon("terminal.pic", 40, "go", DosPathOf(games.string())) +
           Icon("editor.pic", 120, "SUB\\TOOL -x", games.string()) +
           Icon("terminal.pic", 200, "no-such-program-x", "C:\\no\\such") + "}\r\n");
  const FileCallSweep sweep = {
      [this] {
        NewSession();
        Start();
      },
      [this] {
        return ReportOfRun([this] {
          const auto broken = BrokenIconsOfTheBook(session().checked, session().book);
          ASSERT_TRUE(broken.has_value());
        });
      },
      [](const std::string& report) {
        if (!report.empty()) {
          EXPECT_NE(report.find("Input/output error"), std::string::npos) << report;
        }
      },
  };
  EXPECT_GT(SweepFileCalls(sweep), 10);
}

// While a large book is looked at, the keys are read as it goes: Esc stops the look before its
// end, any other key lets it go on to the list. The top row says how far it has got.
TEST_F(IconCheckTest, ALargeCheckReadsTheKeysAsItGoesAndEscStopsIt) {
  constexpr int kPages = 10000;
  std::string book;
  const std::string sound = Icon("terminal.pic", 40, "sh", Here()) +
                            Icon("terminal.pic", 200, "sh", Here()) +
                            Icon("terminal.pic", 360, "sh", Here());
  for (int p = 1; p < kPages; ++p) book += "P" + std::to_string(p) + "\r\n{\r\n" + sound + "}\r\n";
  book += "Last\r\n{\r\n" + Icon("terminal.pic", 40, "no-such-program-x", Here()) + "}\r\n";
  MakeDesk(book);
  const auto row_text = [this](int row) {
    return CellsText(PixelsOf(session().console.screen.pixels), row, 1, kTextColumns);
  };
  const struct {
    KeyPress key;
    bool stops;
  } rows[] = {{KeyPress::Named(Key::Esc), true}, {KeyPress::Typed(U'x'), false}};
  for (const auto& row : rows) {
    NewSession();
    Start();
    std::string note;  // the top row when the key was typed
    bool listed = false;
    long reads = 0;
    backend_.set_driver([&](HeadlessBackend& b) {
      // A look or a list that never ends fails the test instead of hanging it.
      if (++reads > 100000) b.RequestClose();
      if (note.empty()) {
        if (row_text(1).find("Checking page") == std::string::npos) return;
        note = row_text(1);
        b.QueueKey(row.key);
      }
      for (int r = 2; r <= 30 && !listed; ++r)
        if (row_text(r).find("Last: no-such") != std::string::npos) {
          listed = true;
          b.QueueKey(KeyPress::Named(Key::Esc));  // closes the list
        }
    });
    EXPECT_EQ(CheckTheBook(session().parts), Next::ReloadPage);
    backend_.set_driver(nullptr);
    EXPECT_FALSE(backend_.CloseRequested());
    ASSERT_NE(note.find(" of 10000; Esc stops"), std::string::npos) << note;
    const int reached = std::stoi(note.substr(note.find("page ") + 5));
    EXPECT_LT(reached, kPages) << note;
    EXPECT_EQ(listed, !row.stops) << note;
    // The note goes with the look.
    EXPECT_EQ(row_text(1).find("Checking"), std::string::npos);
  }
}

TEST(FoldToCellsTest, FoldsAtBlanksElseWithinALongWord) {
  const struct {
    std::string text;
    int cells;
    std::vector<std::string> lines;
  } cases[] = {
      {"the directory /x does not exist", 14, {"the directory", "/x does not", "exist"}},
      {"/very/long/path", 6, {"/very/", "long/p", "ath"}},
      {"a  b", 1, {"a", "b"}},
      {"", 5, {}},
      {"Música y más", 6, {"Música", "y más"}},
      // Each line is measured as the rest of the text from it reads: here as code page 437
      // until the byte that is no UTF-8 is behind.
      {"caf\x82 M\xc3\xbasica y m\xc3\xa1s", 6, {"caf\x82", "M\xc3\xbasica", "y m\xc3\xa1s"}},
      {"a\xff \xc3\xa9\xc3\xa9\xc3\xa9", 2, {"a\xff", "\xc3\xa9\xc3\xa9", "\xc3\xa9"}},
  };
  for (const auto& c : cases) EXPECT_EQ(FoldToCells(c.text, c.cells), c.lines) << c.text;
}

}  // namespace
}  // namespace iconbook
