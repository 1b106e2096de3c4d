// Dragging icons: bringing to the front, the repair under the lifted icon, confinement to the
// desk, and the place and order reaching the book at the next save.

#include "desk/drag.h"

#include <gtest/gtest.h>

#include "app/session.h"
#include "book/book_file.h"
#include "tests/desk_fixture.h"
#include "video/screen.h"

namespace iconbook {
namespace {

class DragTest : public DeskTest {
 protected:
  static std::string Icon(const std::string& picture, int x, int y) {
    return picture + "\r\n[\r\n" + std::to_string(x) + "\r\n" + std::to_string(y) +
           "\r\np\r\nd\r\n]\r\n";
  }
  static std::string Page(const std::string& title, const std::string& icons) {
    return title + "\r\n{\r\n" + icons + "}\r\n";
  }
  std::vector<std::string> Pictures() const {
    return {session().desk.page.IconPicture.begin() + 1, session().desk.page.IconPicture.end()};
  }
};

TEST_F(DragTest, ThePressedIconComesToTheFrontAndTheOrderIsSaved) {
  MakeDesk(Page("A", Icon("terminal.pic", 10, 100) + Icon("editor.pic", 100, 100) +
                         Icon("files.pic", 200, 100) + Icon("calc.pic", 300, 100) +
                         Icon("music.pic", 400, 100)) +
           Page("B", ""));
  Start();
  Drive("rclick 210 110\nwait 0.1\n");
  EXPECT_EQ(Pictures(), (std::vector<std::string>{"files.pic", "terminal.pic", "editor.pic",
                                                  "calc.pic", "music.pic"}));
  // Long enough after the last press that this one is not a double click, which would launch.
  Drive("wait 0.3\nmove 410 110\npress right\nmove 500 300\nrelease right\nwait 0.1\n");
  EXPECT_EQ(Pictures(), (std::vector<std::string>{"music.pic", "files.pic", "terminal.pic",
                                                  "editor.pic", "calc.pic"}));
  EXPECT_EQ(session().desk.page.IconRect[1].x, 490);
  EXPECT_EQ(session().desk.page.IconRect[1].y, 290);
  // "Turn to Page..." saves the page first, whatever is chosen then.
  Drive("choose Page | Turn to Page...\nwait 0.1\nkey Esc\nwait 0.1\n");
  const std::string book = ReadFile(scratch_.path() / "book.dat");
  EXPECT_EQ(book.substr(0, book.find("B\r\n")),
            "A\r\n{\r\nmusic.pic\r\n[\r\n 490 \r\n 290 \r\np\r\nd\r\n]\r\nfiles.pic\r\n[\r\n 200 "
            "\r\n 100 \r\np\r\nd\r\n]\r\n"
            "terminal.pic\r\n[\r\n 10 \r\n 100 \r\np\r\nd\r\n]\r\neditor.pic\r\n[\r\n 100 \r\n 100 "
            "\r\np\r\nd\r\n]\r\n"
            "calc.pic\r\n[\r\n 300 \r\n 100 \r\np\r\nd\r\n]\r\n}\r\n");
}

TEST_F(DragTest, ExitSavesTheDraggedPlace) {
  MakeDesk(Page("A", Icon("music.pic", 100, 100)));
  Start();
  Drive("move 110 110\npress right\nmove 210 150\nrelease right\nwait 0.1\n");
  ASSERT_TRUE(Drive("choose File | Exit\nwait 0.1\nclick 260 255\nwait 0.1\n"));
  Shutdown(session());
  EXPECT_EQ(ReadFile(scratch_.path() / "book.dat"),
            "A\r\n{\r\nmusic.pic\r\n[\r\n 200 \r\n 140 \r\np\r\nd\r\n]\r\n}\r\n");
}

// music.pic is 32 x 32: it stays within x 0..607 and y 18..447. Grabbed at (10, 10).
TEST_F(DragTest, TheIconKeepsToTheDeskAndFollowsAtOnceWhenThePointerTurnsBack) {
  const struct {
    const char* moves;
    int x, y;
  } rows[] = {
      {"move 639 110\n", 607, 100}, {"move 639 110\nmove 630 110\n", 598, 100},
      {"move 410 479\n", 400, 447}, {"move 410 479\nmove 410 470\n", 400, 438},
      {"move 0 110\n", 0, 100},     {"move 0 110\nmove 5 110\n", 5, 100},
      {"move 410 0\n", 400, 18},    {"move 410 0\nmove 410 4\n", 400, 22},
  };
  for (const auto& row : rows) {
    NewSession();
    MakeDesk(Page("A", Icon("music.pic", 400, 100)));
    Start();
    Drive(std::string("move 410 110\npress right\n") + row.moves + "release right\nwait 0.1\n");
    EXPECT_EQ(session().desk.page.IconRect[1].x, row.x) << row.moves;
    EXPECT_EQ(session().desk.page.IconRect[1].y, row.y) << row.moves;
  }
}

// A busy machine reads the mouse late: the release and what came after it (the pointer gone on
// to the menu bar, a click there) arrive together, or soon after, at whichever of the drag's
// looks. The icon is put down where the button came up, and the click opens its menu.
TEST_F(DragTest, TheIconStaysWhereTheButtonCameUpWhateverThePointerDidAfter) {
  for (const int later : {0, 1, 5, 20, 40})
    for (int release_at = 80; release_at < 90; ++release_at) {
      SCOPED_TRACE("released at read " + std::to_string(release_at) + ", the click " +
                   std::to_string(later) + " reads later");
      NewSession();
      MakeDesk(Page("A", Icon("music.pic", 100, 100)));
      Start();
      int reads = 0;
      backend_.set_driver([&reads, release_at, later](HeadlessBackend& b) {
        ++reads;
        if (reads == 1) {
          b.SetPointer(110, 110);
          b.SetButtons(2);
        }
        if (reads == 40) b.SetPointer(210, 150);
        if (reads == release_at) b.SetButtons(0);
        if (reads == release_at + later) {
          b.SetPointer(167, 8);
          b.SetButtons(1);
          b.SetButtons(0);
        }
        if (reads == 200) throw ScriptExhausted();
      });
      EXPECT_THROW(MainLoop(session()), ScriptExhausted);
      backend_.set_driver(nullptr);
      EXPECT_EQ(session().desk.page.IconRect[1].x, 200);
      EXPECT_EQ(session().desk.page.IconRect[1].y, 140);
      EXPECT_EQ(session().desk.OpenMenu, 3) << "the Icon menu";
    }
}

// The window system can hand over a press with the moves after it, and the release too, in
// one go (Wayland does): the icon is held where it was pressed and goes where the button came
// up, however many of them the first read finds.
TEST_F(DragTest, AnIconPressedWithItsMovesTogetherIsHeldAtThePressedPoint) {
  for (const bool with_release : {false, true}) {
    SCOPED_TRACE(with_release ? "the release too" : "the moves only");
    NewSession();
    MakeDesk(Page("A", Icon("music.pic", 100, 100)));
    Start();
    int reads = 0;
    backend_.set_driver([&reads, with_release](HeadlessBackend& b) {
      ++reads;
      if (reads == 1) {
        b.SetPointer(110, 110);
        b.SetButtons(2);
        for (const int x : {160, 210, 260}) b.SetPointer(x, 110);
        if (with_release) b.SetButtons(0);
      }
      if (reads == 60) b.SetButtons(0);
      if (reads == 120) throw ScriptExhausted();
    });
    EXPECT_THROW(MainLoop(session()), ScriptExhausted);
    backend_.set_driver(nullptr);
    EXPECT_EQ(session().desk.page.IconRect[1].x, 250);
    EXPECT_EQ(session().desk.page.IconRect[1].y, 100);
  }
}

TEST_F(DragTest, IconsUnderTheLiftedOneAreRepairedOnceAndCoveredOnesSkipped) {
  // Entry 1 (lifted) at 100..132; entry 2 touches it at x = 132; entry 4 meets it only where
  // entry 3 lies over it; entry 5 is far away.
  MakeDesk(Page("A", Icon("music.pic", 100, 100) + Icon("music.pic", 132, 100) +
                         Icon("editor.pic", 95, 95) + Icon("music.pic", 120, 120) +
                         Icon("music.pic", 300, 300)));
  Start();
  // Icon 3 (editor.pic, 41 x 40) covers icon 4's intersection with the lifted icon but not
  // icon 4's far corner: were icon 4 repainted, that corner would show it again.
  ASSERT_EQ(IconsOverlap(session().desk, 1, 2), 1);
  FillBox(session().console.screen, 140, 100, 150, 115, 5);  // inside icon 2 only
  FillBox(session().console.screen, 140, 145, 150, 150, 5);  // inside icon 4 only
  FillBox(session().console.screen, 310, 310, 320, 320, 5);  // inside icon 5
  Drive("rclick 110 110\nwait 0.1\n");
  EXPECT_NE(RowAsHex(140, 108, 11), std::string(11, '5'));  // icon 2 was repainted
  EXPECT_EQ(RowAsHex(140, 148, 11), std::string(11, '5'));  // icon 4 was skipped
  EXPECT_EQ(RowAsHex(310, 315, 11), std::string(11, '5'));  // icon 5 was not touched
}

TEST_F(DragTest, PressAndReleaseWithoutAMoveLeavesTheDeskAsItWas) {
  MakeDesk(Page("A", Icon("music.pic", 100, 100) + Icon("files.pic", 120, 110)));
  Start();
  Drive("wait 0.1\nshot before.png\nrclick 110 105\nwait 0.1\nshot after.png\n");
  EXPECT_EQ(session().desk.page.IconRect[1].x, 100);
  EXPECT_EQ(session().desk.page.IconRect[1].y, 100);
  EXPECT_TRUE(
      SameShot(ReadShot(scratch_.path() / "after.png"), ReadShot(scratch_.path() / "before.png")));
}

TEST_F(DragTest, ADragPressedAtTheLastDragPointShowsNoIconUntilTheRelease) {
  MakeDesk(Page("A", Icon("music.pic", 100, 100)));
  Start();
  Drive("move 110 110\npress right\nmove 300 300\nrelease right\nwait 0.1\n");
  ASSERT_EQ(session().desk.LastDragPoint.x, 300);
  Drive(
      "wait 0.3\npress right\nwait 0.2\nshot held.png\nrelease right\nwait 0.1\nshot "
      "released.png\n");
  const IndexedImage held = ReadShot(scratch_.path() / "held.png");
  const IndexedImage released = ReadShot(scratch_.path() / "released.png");
  int ink_held = 0, ink_released = 0;
  for (int y = 290; y < 322; ++y)
    for (int x = 290; x < 322; ++x) {
      ink_held += held.At(x, y) != 0;
      ink_released += released.At(x, y) != 0;
    }
  EXPECT_EQ(ink_held, 0);
  EXPECT_GT(ink_released, 50);
}

TEST_F(DragTest, APictureTooLargeForTheSaveBufferStillDrags) {
  // 104 x 101 fits the icon buffer, but the screen under it (105 x 102) does not fit
  // DragSaveBuffer.
  std::string art;
  for (int y = 0; y < 101; ++y) art += std::string(104, y % 2 ? '4' : 'E') + "\n";
  WriteFile(scratch_.path() / "big.txt", art);
  ASSERT_EQ(RunProgram(scratch_.path(), {ICONBOOK_PIC_BINARY, "big.txt", "big.pic"}).status, 0);
  MakeDesk(Page("A", Icon("big.pic", 100, 100)));
  Start();
  Drive("move 110 110\npress right\nmove 310 210\nrelease right\nwait 0.1\n");
  EXPECT_EQ(session().desk.page.IconRect[1].x, 300);
  EXPECT_EQ(session().console.screen.At(150, 150), 0);   // the old place is desk again
  EXPECT_EQ(session().console.screen.At(350, 250), 14);  // the picture at its new place
}

}  // namespace
}  // namespace iconbook
