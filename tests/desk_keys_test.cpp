// The desk by keyboard: page keys that save first, the focus frame and Enter, type to find, and
// the menus worked by keys through the same dispatch as a press.

#include <gtest/gtest.h>

#include <sstream>

#include "app/session.h"
#include "app/startup.h"
#include "app/type_to_find.h"
#include "base/text.h"
#include "desk/focus_frame.h"
#include "desk/pull_down.h"
#include "tests/desk_fixture.h"
#include "video/screen.h"

namespace iconbook {
namespace {

using Pixels = decltype(Framebuffer::pixels);

std::string Icon(const std::string& picture, int x, int y, const std::string& program) {
  return picture + "\r\n[\r\n" + std::to_string(x) + "\r\n" + std::to_string(y) + "\r\n" + program +
         "\r\nC:\\tmp\r\n]\r\n";
}

std::string Page(const std::string& title, const std::string& icons) {
  return title + "\r\n{\r\n" + icons + "}\r\n";
}

class DeskKeysTest : public DeskTest {
 protected:
  // Each row of a table starts as a new run of the launcher would.
  void FreshRun() { NewSession(); }
  IndexedImage Shot() const {
    IndexedImage shot;
    shot.width = kScreenWidth;
    shot.height = kScreenHeight;
    shot.pixels.assign(session().console.screen.pixels.begin(),
                       session().console.screen.pixels.end());
    return shot;
  }
  std::string TitleRow() const { return Trim(ShownRow(Shot(), 1).substr(35)); }
  int CurrentPageFile() const { return std::stoi(Trim(ReadFile(scratch_.path() / "cpg.~~"))); }
  std::string Launched() const {
    const auto bat = scratch_.path() / "execute.bat";
    if (!std::filesystem::exists(bat)) return "";
    const std::string text = ReadFile(bat);
    // The third line is the program's.
    const auto first = text.find("\r\n", text.find("\r\n") + 2) + 2;
    return text.substr(first, text.find("\r\n", first) - first);
  }
};

// Three pages of one icon each; a drag moves the icon of the page shown to (200, 150) first,
// so only a save before the turn keeps that place in the book.
TEST_F(DeskKeysTest, PageKeysSaveThePageFirstAndTurnWithinTheBook) {
  const struct {
    const char* key;
    int from, to;
  } rows[] = {
      {"PgDn", 1, 2},  {"PgDn", 2, 3}, {"PgDn", 3, 3}, {"Right", 1, 2},
      {"Right", 3, 3}, {"PgUp", 1, 1}, {"PgUp", 2, 1}, {"PgUp", 3, 2},
      {"Left", 1, 1},  {"Left", 3, 2}, {"Home", 1, 1}, {"Home", 2, 1},
      {"Home", 3, 1},  {"End", 1, 3},  {"End", 2, 3},  {"End", 3, 3},
  };
  for (const auto& row : rows) {
    const std::string what = std::string(row.key) + " on page " + std::to_string(row.from);
    FreshRun();
    MakeDesk(Page("P1", Icon("music.pic", 100, 100, "one")) +
                 Page("P2", Icon("music.pic", 100, 100, "two")) +
                 Page("P3", Icon("music.pic", 100, 100, "three")),
             row.from);
    Start();
    Drive("move 110 110\npress right\nmove 210 160\nrelease right\nwait 0.3\nkey " +
          std::string(row.key) + "\nwait 0.1\n");
    EXPECT_EQ(session().desk.page.CurrentPage, row.to) << what;
    EXPECT_EQ(session().desk.page.PageTitle, "P" + std::to_string(row.to)) << what;
    const std::string book = ReadFile(scratch_.path() / "book.dat");
    EXPECT_NE(book.find("music.pic\r\n[\r\n 200 \r\n 150 \r\n"), std::string::npos) << what;
    Shutdown(session());
    EXPECT_EQ(CurrentPageFile(), row.to) << what;
  }
}

// The wheel, where the pointer rests on the desk, turns the pages as PgDn and PgUp do, each
// notch saving the page first.
TEST_F(DeskKeysTest, TheWheelTurnsPagesAndSavesFirst) {
  const struct {
    const char* notches;
    int from, to;
  } rows[] = {
      {"down", 1, 2},      {"down", 3, 3},    {"up", 2, 1},         {"up", 1, 1},
      {"down down", 1, 3}, {"down up", 2, 2}, {"up up down", 3, 2},
  };
  for (const auto& row : rows) {
    const std::string what = std::string(row.notches) + " on page " + std::to_string(row.from);
    FreshRun();
    MakeDesk(Page("P1", Icon("music.pic", 100, 100, "one")) +
                 Page("P2", Icon("music.pic", 100, 100, "two")) +
                 Page("P3", Icon("music.pic", 100, 100, "three")),
             row.from);
    Start();
    std::string script = "move 110 110\npress right\nmove 210 160\nrelease right\nwait 0.3\n";
    std::istringstream notches(row.notches);
    for (std::string notch; notches >> notch;) script += "wheel " + notch + "\nwait 0.1\n";
    Drive(script);
    EXPECT_EQ(session().desk.page.CurrentPage, row.to) << what;
    EXPECT_EQ(session().desk.page.PageTitle, "P" + std::to_string(row.to)) << what;
    // A later save writes the coordinates of the other pages without their blanks.
    std::string book = ReadFile(scratch_.path() / "book.dat");
    std::erase(book, ' ');
    EXPECT_NE(book.find("music.pic\r\n[\r\n200\r\n150\r\n"), std::string::npos) << what;
  }
}

// Two icons side by side: Tab frames entry 1, then 2, then 1 again; Enter launches the framed
// icon. The frame is dotted one pixel outside the hit area and leaves no trace.
TEST_F(DeskKeysTest, TabMovesADottedFrameAndEnterLaunchesTheFramedIcon) {
  const struct {
    int tabs;
    int framed;
    const char* program;
  } rows[] = {{1, 1, "first"}, {2, 2, "second"}, {3, 1, "first"}};
  for (const auto& row : rows) {
    FreshRun();
    std::filesystem::remove(scratch_.path() / "execute.bat");
    MakeDesk(
        Page("P", Icon("music.pic", 100, 100, "first") + Icon("music.pic", 200, 100, "second")));
    Start();
    const Pixels before = session().console.screen.pixels;
    std::string tabs;
    for (int i = 0; i < row.tabs; ++i) tabs += "key Tab\n";
    Drive(tabs + "wait 0.1\n");
    EXPECT_EQ(FocusedIcon(session().desk), row.framed);
    // Music is 32 x 32 at x 100 or 200, y 100: hit area to +32, frame from -1 to +33.
    const int left = row.framed == 1 ? 99 : 199;
    int changed = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const auto at = static_cast<std::size_t>(y * kScreenWidth + x);
        const bool outline = (x == left || x == left + 34) && y >= 99 && y <= 133;
        const bool edge = (y == 99 || y == 133) && x >= left && x <= left + 34;
        const int expected = (outline || edge) && (x + y) % 2 == 0 ? 15 : before[at];
        if (session().console.screen.pixels[at] != expected) ++changed;
      }
    EXPECT_EQ(changed, 0) << row.tabs << " tabs";
    EXPECT_TRUE(Drive("key Enter\nwait 0.1\n"));
    EXPECT_EQ(Launched(), row.program);
    EXPECT_TRUE(SamePixels(session().console.screen.pixels, before))
        << "the frame is gone once the launch begins";
  }
}

// Icons placed in the top row and at the bottom right corner: the frame is cut at the screen's
// edges and never touches the top row, the title's or the find line's.
TEST_F(DeskKeysTest, AFrameIsCutAtTheEdgesAndBelowTheTopRow) {
  MakeDesk(Page("P", Icon("music.pic", 0, 4, "high") + Icon("music.pic", 608, 448, "low")));
  Start();
  const Pixels before = session().console.screen.pixels;
  const auto top_row_as_before = [&] {
    return std::equal(before.begin(), before.begin() + 17 * kScreenWidth,
                      session().console.screen.pixels.begin());
  };
  Drive("key Tab\nwait 0.1\n");
  EXPECT_TRUE(top_row_as_before());
  // The frame's right column is x 33 and its bottom row y 37; dots where x + y is even.
  EXPECT_EQ(session().console.screen.At(33, 17), 15);
  EXPECT_EQ(session().console.screen.At(33, 18), 0);
  EXPECT_EQ(session().console.screen.At(1, 37), 15);
  EXPECT_EQ(session().console.screen.At(0, 37), 0);
  Drive("type hi\nwait 0.1\n");
  EXPECT_EQ(TitleRow(), "Find: hi");
  EXPECT_EQ(FocusedIcon(session().desk), 1);
  Drive("key Esc\nkey Tab\nwait 0.1\n");
  EXPECT_TRUE(top_row_as_before());
  EXPECT_EQ(FocusedIcon(session().desk), 2);
  EXPECT_EQ(session().console.screen.At(607, 447), 15);
  Drive("key Esc\nwait 0.1\n");
  EXPECT_TRUE(SamePixels(session().console.screen.pixels, before));
}

TEST_F(DeskKeysTest, TheFocusGoesWithEscAPressOrAPageTurn) {
  const struct {
    const char* between;
    bool screen_as_before;  // false: another page is shown
  } rows[] = {{"key Esc\n", true},
              {"click 400 300\nwait 0.3\n", true},
              {"key PgDn\nwait 0.1\nkey PgUp\n", true},
              {"key Tab\nkey Tab\nkey Esc\n", true}};
  for (const auto& row : rows) {
    FreshRun();
    std::filesystem::remove(scratch_.path() / "execute.bat");
    MakeDesk(Page("P1", Icon("music.pic", 100, 100, "first")) + Page("P2", ""));
    Start();
    const Pixels before = session().console.screen.pixels;
    Drive(std::string("key Tab\n") + row.between + "wait 0.1\n");
    EXPECT_EQ(FocusedIcon(session().desk), 0) << row.between;
    EXPECT_TRUE(SamePixels(session().console.screen.pixels, before)) << row.between;
    EXPECT_FALSE(Drive("key Enter\nwait 0.1\n")) << row.between;
    EXPECT_EQ(Launched(), "") << row.between;
  }
}

// Three pages; the find starts on page 2 and goes round the book.
TEST_F(DeskKeysTest, TypeToFindShowsThePageAndFocusesTheFirstMatch) {
  const std::string book =
      Page("Tools",
           Icon("music.pic", 100, 100, "alpha") + Icon("music.pic", 200, 100, "Editor one")) +
      Page("Games", Icon("music.pic", 100, 100, "beta") + Icon("music.pic", 200, 100, "gamma")) +
      Page("Other", Icon("music.pic", 100, 100, "EDIT two") + Icon("music.pic", 200, 100, "delta"));
  const struct {
    const char* script;
    int page, focused;
    const char* line;  // the top row right of the flip buttons
  } rows[] = {
      {"type gam\n", 2, 2, "Find: gam"},
      {"type ed\n", 3, 1, "Find: ed"},
      {"type edito\n", 1, 2, "Find: edito"},
      {"type EDIT T\n", 3, 1, "Find: EDIT T"},
      {"type bet\n", 2, 1, "Find: bet"},
      {"type zz\n", 2, 0, "Find: zz (no match)"},
      {"type editz\n", 3, 1, "Find: editz (no match)"},
      {"type edito\nkey Backspace\n", 3, 1, "Find: edit"},
      {"type ab\nkey Backspace\nkey Backspace\n", 2, 0, "Find:"},
      {"type gam\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n", 2, 0, "Games"},
      {"type edito\nkey Esc\n", 1, 2, "Tools"},
      {"type zz\nkey Esc\n", 2, 0, "Games"},
  };
  for (const auto& row : rows) {
    FreshRun();
    MakeDesk(book, 2);
    Start();
    Drive(std::string(row.script) + "wait 0.1\n");
    EXPECT_EQ(session().desk.page.CurrentPage, row.page) << row.script;
    EXPECT_EQ(FocusedIcon(session().desk), row.focused) << row.script;
    EXPECT_EQ(TitleRow(), row.line) << row.script;
  }
}

TEST_F(DeskKeysTest, EnterLaunchesTheIconFoundAndAFindOnAnotherPageSavesFirst) {
  MakeDesk(Page("P1", Icon("music.pic", 100, 100, "one")) +
               Page("P2", Icon("music.pic", 100, 100, "Two programs")),
           1);
  Start();
  Drive("move 110 110\npress right\nmove 210 160\nrelease right\nwait 0.3\ntype two\nwait 0.1\n");
  EXPECT_EQ(session().desk.page.CurrentPage, 2);
  EXPECT_NE(ReadFile(scratch_.path() / "book.dat").find("[\r\n 200 \r\n 150 \r\none\r\n"),
            std::string::npos);
  EXPECT_TRUE(Drive("key Enter\nwait 0.1\n"));
  EXPECT_EQ(Launched(), "Two programs");
}

TEST_F(DeskKeysTest, EnterWithNoMatchLaunchesNothingAndOtherKeysCloseTheLine) {
  MakeDesk(Page("P1", Icon("music.pic", 100, 100, "one")) + Page("P2", ""), 1);
  Start();
  EXPECT_FALSE(Drive("type onex\nkey Enter\nwait 0.1\n"));
  EXPECT_EQ(Launched(), "");
  EXPECT_EQ(TitleRow(), "P1");
  // A page key closes the line and turns, as on the desk.
  Drive("type on\nkey PgDn\nwait 0.1\n");
  EXPECT_FALSE(FindOpen(session()));
  EXPECT_EQ(session().desk.page.CurrentPage, 2);
  EXPECT_EQ(TitleRow(), "P2");
}

// The real script runner: the key names reach the desk, and the page shown at the end is the
// one cpg.~~ keeps.
TEST_F(DeskKeysTest, KeysThroughTheScriptRunnerEndOnThePageKept) {
  const struct {
    const char* script;
    int page;
    const char* launched;
  } rows[] = {
      {"key End\nwait 0.1\nclose\n", 3, ""},
      {"key End\nkey Home\nwait 0.1\nclose\n", 1, ""},
      {"key PgDn\nkey Right\nwait 0.1\nclose\n", 3, ""},
      {"type three\nwait 0.1\nclose\n", 3, ""},
      {"type ONE\nkey Enter\nwait 0.5\n", 1, "one"},
      {"key Tab\nkey Enter\nwait 0.5\n", 2, "two"},
      // F10, then Up to the last item of the first menu, "Exit"; Enter answers yes.
      {"key F10\nkey Up\nkey Enter\nwait 0.1\nkey Enter\nwait 0.5\n", 2, ""},
  };
  for (const auto& row : rows) {
    std::filesystem::remove(scratch_.path() / "execute.bat");
    MakeDesk(Page("P1", Icon("music.pic", 100, 100, "one")) +
                 Page("P2", Icon("music.pic", 100, 100, "two")) +
                 Page("P3", Icon("music.pic", 100, 100, "three")),
             2);
    WriteFile(scratch_.path() / "jot.mnu", "1\r\nFile\r\n2\r\nRun...\r\nExit\r\n");
    const ProgramResult run = RunScript(scratch_.path(), row.script);
    EXPECT_EQ(run.status, 0) << row.script << run.output;
    EXPECT_EQ(CurrentPageFile(), row.page) << row.script;
    if (*row.launched != '\0') {
      EXPECT_EQ(Launched(), row.launched) << row.script;
    }
  }
}

// The sample menus File, Page and Icon, reached by keys; Enter dispatches the marked item.
class MenuKeysTest : public DeskKeysTest {
 protected:
  void SetUp() override {
    MakeDesk(EmptyPages(3), 2);
    WriteFile(scratch_.path() / "jot.mnu",
              "3\r\nFile\r\n2\r\nRun...\r\nExit\r\nPage\r\n3\r\nAdd a Page\r\nInsert a Page\r\n"
              "Retitle this Page\r\nEmpty\r\n0\r\n");
    Start();
  }
};

TEST_F(MenuKeysTest, F10ArrowsAndEscMoveOverTheMenus) {
  const struct {
    const char* keys;
    int menu, item;
  } rows[] = {
      {"F10", 1, 1},
      {"F10 Down", 1, 2},
      {"F10 Down Down", 1, 1},
      {"F10 Up", 1, 2},
      {"F10 Right", 2, 1},
      {"F10 Right Up", 2, 3},
      {"F10 Left", 3, 0},
      {"F10 Left Down", 3, 0},
      {"F10 Right Right Right", 1, 1},
      {"F10 Down Right", 2, 1},
      {"F10 Esc", 0, 0},
      {"F10 F10", 0, 0},
      {"F10 Right Esc F10", 1, 1},
  };
  const Pixels before = session().console.screen.pixels;
  for (const auto& row : rows) {
    std::string script;
    std::istringstream keys(row.keys);
    for (std::string key; keys >> key;) script += "key " + key + "\n";
    Drive(script + "wait 0.1\n");
    EXPECT_EQ(session().desk.OpenMenu, row.menu) << row.keys;
    EXPECT_EQ(HighlightedItem(session().desk), row.item) << row.keys;
    // The marked item alone is inverted: its row reads black where the others read white.
    if (row.menu != 0) {
      const int x = session().desk.PullDownRect.left + 4;
      for (int j = 1; j <= session().desk.MenuItemCount[static_cast<std::size_t>(row.menu)]; ++j)
        EXPECT_EQ(session().console.screen.At(x, 16 * j + 2), j == row.item ? 15 : 0)
            << row.keys << " item " << j;
    }
    Drive("key Esc\nwait 0.1\n");
    EXPECT_TRUE(SamePixels(session().console.screen.pixels, before)) << row.keys;
  }
}

TEST_F(MenuKeysTest, EnterRunsTheMarkedItemAndTheQuestionIsAnsweredByKeys) {
  Drive(
      "key F10\nkey Right\nkey Down\nkey Up\nkey Enter\nwait 0.1\ntype Fresh\nkey Enter\n"
      "wait 0.1\nkey Enter\nwait 0.1\n");
  EXPECT_EQ(session().desk.OpenMenu, 0);
  EXPECT_EQ(session().desk.page.PageCount, 4);
  EXPECT_EQ(session().desk.page.CurrentPage, 4);
  EXPECT_EQ(ReadFile(scratch_.path() / "book.dat"), EmptyPages(3) + "Fresh\r\n{\r\n}\r\n");
  // "Insert a Page", answered no with Esc: nothing changes.
  Drive(
      "key F10\nkey Right\nkey Down\nkey Enter\nwait 0.1\ntype Other\nkey Enter\n"
      "wait 0.1\nkey Esc\nwait 0.1\n");
  EXPECT_EQ(session().desk.page.PageCount, 4);
  EXPECT_EQ(ReadFile(scratch_.path() / "book.dat"), EmptyPages(3) + "Fresh\r\n{\r\n}\r\n");
}

}  // namespace
}  // namespace iconbook
