// The main loop: where a press lands decides what happens; flip buttons turn at a human pace.

#include <gtest/gtest.h>

#include "app/session.h"
#include "desk/desk_drawing.h"
#include "desk/menu_places.h"
#include "machine/dos_path.h"
#include "tests/desk_fixture.h"

namespace iconbook {
namespace {

class MainLoopTest : public DeskTest {};

// The sample menus are File, Page and Icon: MenuColumn 1, 9, 17, 25, so the bar ends at 200.
// The flip pictures are 24 x 15: flip-left at 223..247, flip-right at 252..276.
TEST_F(MainLoopTest, HitAreasOfTheTopRow) {
  const struct {
    int x, y;
    int page_after;  // starting on page 2 of 3
    int open_menu;
  } rows[] = {
      {8, 8, 2, 1},    {71, 8, 2, 1},  {72, 8, 2, 2},  {135, 8, 2, 2},  {136, 8, 2, 3},
      {200, 8, 2, 3},  {201, 8, 2, 0}, {222, 8, 2, 0}, {223, 8, 1, 0},  {247, 15, 1, 0},
      {248, 8, 2, 0},  {251, 8, 2, 0}, {252, 0, 3, 0}, {276, 15, 3, 0}, {277, 8, 2, 0},
      {230, 16, 2, 0}, {600, 8, 2, 0},
  };
  for (const auto& row : rows) {
    NewSession();
    MakeDesk(EmptyPages(3), 2);
    Start();
    Drive("click " + std::to_string(row.x) + " " + std::to_string(row.y) + "\nwait 0.1\n");
    EXPECT_EQ(session().desk.page.CurrentPage, row.page_after) << row.x << "," << row.y;
    EXPECT_EQ(session().desk.OpenMenu, row.open_menu) << row.x << "," << row.y;
  }
}

TEST_F(MainLoopTest, APullDownReopensByItsTitleAndAPageTurnClosesIt) {
  MakeDesk(EmptyPages(3), 1);
  Start();
  Drive("click 20 8\nclick 20 8\nwait 0.1\n");
  EXPECT_EQ(session().desk.OpenMenu, 1);
  EXPECT_EQ(RowAsHex(session().desk.PullDownRect.left, session().desk.PullDownRect.bottom - 2, 1),
            "F");
  // The new page is drawn without the pull-down, and nothing of it stays live: a click where
  // "Exit" stood asks nothing, and a click elsewhere paints nothing of the old page.
  Drive("click 260 8\nwait 0.1\n");
  EXPECT_EQ(session().desk.OpenMenu, 0);
  EXPECT_EQ(session().desk.page.CurrentPage, 2);
  const auto turned = session().console.screen.pixels;
  const auto exit_place = MenuItemPlace(session().desk, "File", "Exit");
  ASSERT_TRUE(exit_place);
  Drive("click " + std::to_string(exit_place->x) + " " + std::to_string(exit_place->y) +
        "\nwait 0.2\nclick 400 300\nwait 0.1\n");
  EXPECT_EQ(session().desk.OpenMenu, 0);
  EXPECT_TRUE(SamePixels(session().console.screen.pixels, turned));
}

TEST_F(MainLoopTest, APressTurnsOnePageAndAHeldFlipRepeatsAtAHumanPace) {
  MakeDesk(EmptyPages(40), 1);
  Start();
  Drive("click 260 8\nwait 0.5\n");
  EXPECT_EQ(session().desk.page.CurrentPage, 2);
  Drive("move 260 8\npress left\nwait 2\nrelease left\nwait 0.2\n");
  // A first repeat after 0.4 s, then about six a second.
  EXPECT_GE(session().desk.page.CurrentPage, 2 + 9);
  EXPECT_LE(session().desk.page.CurrentPage, 2 + 13);
}

TEST_F(MainLoopTest, FlippingPastTheEndStillSavesAndTurnsNothing) {
  MakeDesk(
      "A\r\n{\r\nmusic.pic\r\n[\r\n40\r\n40\r\nsh\r\nC:\\tmp\r\n]\r\n}\r\n"
      "B\r\n{\r\nterminal.pic\r\n[\r\n 40 \r\n 40 \r\nsh\r\nC:\\tmp\r\n]\r\n}\r\n",
      1);
  Start();
  session().desk.page.IconRect[1].x = 50;  // dragged
  Drive("click 230 8\nwait 0.1\n");
  EXPECT_EQ(session().desk.page.CurrentPage, 1);
  // The save rewrote the book, which normalises the other page's coordinates.
  EXPECT_NE(ReadFile(scratch_.path() / "book.dat").find("[\r\n 50 \r\n 40 \r\n"),
            std::string::npos);
  EXPECT_NE(ReadFile(scratch_.path() / "book.dat").find("[\r\n40\r\n40\r\n"), std::string::npos);
}

// A close that comes in the pass that turned the page: the shutdown saves the page then shown,
// never the old page's icons over the new one.
TEST_F(MainLoopTest, AClosingFlipSavesEachPageAsItIs) {
  const std::string book =
      "A\r\n{\r\nmusic.pic\r\n[\r\n40\r\n40\r\na\r\nC:\\tmp\r\n]\r\n}\r\n"
      "B\r\n{\r\nmusic.pic\r\n[\r\n80\r\n80\r\nb\r\nC:\\tmp\r\n]\r\n}\r\n";
  MakeDesk(book, 1);
  Start();
  backend_.SetPointer(260, 8);
  backend_.SetButtons(1);
  backend_.RequestClose();
  EXPECT_EQ(MainLoopPass(session()), Next::Quit);
  Shutdown(session());
  // Page B keeps its own icon: loaded before the shutdown, it had nothing to save.
  EXPECT_EQ(ReadFile(scratch_.path() / "book.dat"), book);
  EXPECT_EQ(ReadFile(scratch_.path() / "cpg.~~"), " 2 \r\n");
}

TEST_F(MainLoopTest, IconHitAreaReachesOnePixelPastThePicture) {
  MakeDesk("P\r\n{\r\nmusic.pic\r\n[\r\n100\r\n100\r\ntrue\r\nC:\\tmp\r\n]\r\n}\r\n");
  Start();
  const struct {
    int x, y, icon;
  } rows[] = {{100, 100, 1}, {132, 132, 1}, {133, 100, 0}, {100, 133, 0}, {99, 100, 0}};
  for (const auto& row : rows) {
    backend_.SetPointer(row.x, row.y);
    EXPECT_EQ(IconUnderPointer(session().desk), row.icon) << row.x << "," << row.y;
  }
}

TEST_F(MainLoopTest, ASingleClickOnAnIconDoesNothingADoubleClickLaunches) {
  MakeDesk("P\r\n{\r\nmusic.pic\r\n[\r\n100\r\n100\r\ntrue\r\nC:\\tmp\r\n]\r\n}\r\n");
  Start();
  EXPECT_FALSE(Drive("click 110 110\nwait 0.5\n"));
  EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "execute.bat"));
  EXPECT_TRUE(Drive("dclick 110 110\nwait 0.5\n"));
  EXPECT_EQ(ReadFile(scratch_.path() / "execute.bat"), "@echo off\r\ncd C:\\tmp\r\ntrue\r\ncd " +
                                                           DosPathOf(scratch_.path().string()) +
                                                           "\r\njot.bat\r\n");
}

// A double click is two presses on one page as it is shown: a press made on a page turned away
// from, on a menu since closed, or before a relaunch, or one still held from then, never pairs
// with the next one, however soon it comes.
TEST_F(MainLoopTest, APressOnWhatWentAwayIsNoHalfOfADoubleClick) {
  const auto icon = [](int x, int y, const char* program) {
    return "music.pic\r\n[\r\n" + std::to_string(x) + "\r\n" + std::to_string(y) + "\r\n" +
           program + "\r\nC:\\tmp\r\n]\r\n";
  };
  // An icon at the same place on both pages, and one under File's "DOS Shell" (at 12,56).
  const std::string book = "A\r\n{\r\n" + icon(100, 100, "a") + icon(10, 40, "shell") +
                           "}\r\nB\r\n{\r\n" + icon(100, 100, "b") + "}\r\n";
  const struct {
    const char* what;
    std::string script;
    bool relaunch = false;
  } cases[] = {
      {"a quick drag, PgDn, a right press", "rclick 110 110\nkey PgDn\nrclick 110 110\n"},
      {"the flip button clicked, then the icon", "click 260 8\nclick 110 110\n"},
      {"the flip button held, then the icon",
       "move 260 8\npress left\nwait 0.1\nrelease left\nclick 110 110\n"},
      {"a click that closes a menu, then one more", "click 20 8\nclick 110 110\nclick 110 110\n"},
      {"a menu item chosen, then a click where it was", "choose File | DOS Shell\nclick 12 56\n"},
      {"a click before a relaunch, then one after", "click 110 110\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewSession();
    std::filesystem::remove(scratch_.path() / "execute.bat");
    MakeDesk(book, 1);
    Start();
    // Let go of the last case's double click, which ended its run while held.
    Drive("release left\nwait 0.5\n");
    if (c.relaunch) {
      EXPECT_FALSE(Drive(c.script));
      NewSession();
      Start();
      EXPECT_FALSE(Drive("click 110 110\nwait 0.5\n"));
    } else {
      EXPECT_FALSE(Drive(c.script + "wait 0.5\n"));
    }
    EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "execute.bat"));
    // The page shown still takes a double click.
    EXPECT_TRUE(Drive("dclick 110 110\nwait 0.5\n"));
  }
}

}  // namespace
}  // namespace iconbook
