// Pull-down menus: the frame, bevels, separators and corners, placement at the right edge, the
// hit tests and the dispatch by exact text.

#include "desk/pull_down.h"

#include <gtest/gtest.h>

#include "app/dispatch.h"
#include "app/session.h"
#include "tests/desk_fixture.h"
#include "video/screen.h"

namespace iconbook {
namespace {

// The File menu these tests measure: three items, the longest "DOS Shell".
class PullDownTest : public DeskTest {
 protected:
  // The base desk is made first, so this jot.mnu is the one Start finds. It holds the number of
  // menus, then for each a title, its item count and its items.
  void MakeDesk() {
    DeskTest::MakeDesk();
    WriteFile(scratch_.path() / "jot.mnu",
              "3\r\nFile\r\n3\r\nRun...\r\nDOS Shell\r\nExit\r\nPage\r\n1\r\nAdd a "
              "Page\r\nIcon\r\n1\r\nAdd an Icon\r\n");
  }
};

TEST_F(PullDownTest, FrameBevelsSeparatorsAndCorners) {
  MakeDesk();
  Start();
  Drive("click 20 8\nwait 0.1\n");
  ASSERT_EQ(session().desk.OpenMenu, 1);
  // File holds Run..., DOS Shell and Exit: Left 0, Top 12, Right 8 + 9 * 8 + 8 = 88, Bottom 68.
  const auto& r = session().desk.PullDownRect;
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 12);
  EXPECT_EQ(r.right, 88);
  EXPECT_EQ(r.bottom, 68);
  // The separator at y 32 is the border between the first two 16-pixel item rows, 16..31 and
  // 32..47. The last probe at x 70 is right of the text of Exit, so it reads the plain background.
  const struct {
    int x, y, attribute;
    const char* what;
  } pixels[] = {
      {0, 12, 0, "blunted outer corner"}, {88, 68, 0, "blunted outer corner"},
      {1, 13, 15, "inner corner"},        {87, 67, 15, "inner corner"},
      {5, 12, 15, "outer frame, top"},    {0, 30, 15, "outer frame, left"},
      {5, 13, 7, "light bevel, top"},     {1, 30, 7, "light bevel, left"},
      {5, 67, 8, "dark bevel, bottom"},   {87, 30, 8, "dark bevel, right"},
      {2, 30, 15, "inner frame"},         {86, 30, 15, "inner frame"},
      {5, 32, 8, "dotted separator"},     {4, 32, 0, "dotted separator gap"},
      {70, 60, 0, "white inside"},
  };
  for (const auto& p : pixels)
    EXPECT_EQ(session().console.screen.At(p.x, p.y), p.attribute)
        << p.what << " at " << p.x << "," << p.y;
}

TEST_F(PullDownTest, HitTestsAndDispatchByExactText) {
  MakeDesk();
  Start();
  Drive("click 20 8\nwait 0.1\n");
  // The inside test excludes the frame's own edges: x 1 and 87 count, x 0 and 88 do not. The item
  // depends on y alone, so x 0 at y 30 still gives "Run...". Below the last row, which ends at y
  // 63, the answer is the menu's title, "File".
  const struct {
    int x, y;
    int inside;
    const char* item;
  } rows[] = {{1, 20, 1, "Run..."}, {87, 47, 1, "DOS Shell"}, {50, 48, 1, "Exit"},
              {50, 65, 1, "File"},  {0, 30, 0, "Run..."},     {88, 30, 0, "Run..."},
              {50, 68, 0, "File"}};
  for (const auto& row : rows) {
    backend_.SetPointer(row.x, row.y);
    EXPECT_EQ(PointerInPullDown(session().desk), row.inside) << row.x << "," << row.y;
    EXPECT_EQ(ItemUnderPointer(session().desk), row.item) << row.x << "," << row.y;
  }
  // No such command, even only by case: the pull-down stays open.
  DispatchCommand(session(), "exit");
  EXPECT_EQ(session().desk.OpenMenu, 1);
}

TEST_F(PullDownTest, APullDownReachingPastTheRightEdgeMovesLeftByWholeCells) {
  MakeDesk();
  const std::string item(75, 'x');
  WriteFile(scratch_.path() / "jot.mnu", "2\r\nFile\r\n1\r\nExit\r\nWide\r\n1\r\n" + item + "\r\n");
  Start();
  Drive("click 90 8\nwait 0.1\n");
  ASSERT_EQ(session().desk.OpenMenu, 2);
  // Title 2 starts at x 72: 72 + 75 * 8 + 8 = 680 is past 639, so all moves 48 pixels left.
  EXPECT_EQ(session().desk.PullDownRect.left, 16);
  EXPECT_EQ(session().desk.PullDownRect.right, 632);
  bool ink = false;
  // The item's first letter moves along with the frame, from x 72 to 72 - 48 = 24.
  for (int x = 24; x < 32; ++x)
    for (int y = 16; y < 32; ++y) ink = ink || session().console.screen.At(x, y) == 15;
  EXPECT_TRUE(ink);
  Drive("click 300 300\nwait 0.1\n");
  EXPECT_EQ(session().desk.OpenMenu, 0);
}

TEST_F(PullDownTest, TitlesUnderThePointer) {
  MakeDesk();
  Start();
  // Each four-letter title takes 64 pixels from x 8 on, so the borders fall at 72 and 136. The
  // margin before the first title counts as title 1, and everything right of the last as title 3.
  const struct {
    int x, title;
  } rows[] = {{0, 1}, {71, 1}, {72, 2}, {135, 2}, {136, 3}, {200, 3}, {300, 3}};
  for (const auto& row : rows) {
    backend_.SetPointer(row.x, 5);
    EXPECT_EQ(TitleUnderPointer(session().desk), row.title) << row.x;
  }
  // The menu file is changed before the new session starts, so that session has no titles and the
  // bar ends where the first would begin.
  WriteFile(scratch_.path() / "jot.mnu", "0\r\n");
  NewSession();
  Start();
  EXPECT_EQ(TitleUnderPointer(session().desk), 0);
  EXPECT_EQ(session().desk.MenuBarEnd, 8);
}

}  // namespace
}  // namespace iconbook
