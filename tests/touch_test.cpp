// A finger on a touch screen, as SDL reports it (the left button, marked as a touch's): a tap
// starts an icon's program, a long press opens the icon's menu of Alter, Remove and Move to
// Page, a press moved drags the icon; the flip buttons and the dialogs take taps. A kiosk only
// launches. A mouse's left click on an icon still starts nothing.

#include <gtest/gtest.h>

#include <string>

#include "app/session.h"
#include "tests/book_commands_fixture.h"

namespace iconbook {
namespace {

const std::string kBook =
    "One\r\n{\r\nterminal.pic\r\n[\r\n 100 \r\n 100 \r\nxterm\r\nC:\\tmp\r\n]\r\n}\r\n"
    "Two\r\n{\r\n}\r\n";

class TouchTest : public BookCommandsTest {
 protected:
  std::string ShownText(const std::string& shot) const {
    const IndexedImage image = ReadShot(scratch_.path() / shot);
    std::string text;
    for (int row = 1; row <= kTextRows; ++row) text += ShownRow(image, row) + "\n";
    return text;
  }
};

TEST_F(TouchTest, ATapLaunchesAndAMouseClickDoesNot) {
  MakeDesk(kBook);
  Start();
  EXPECT_FALSE(Drive("click 110 110\nwait 0.5\n"));
  ASSERT_TRUE(Drive("tap 110 110\nwait 0.1\n"));
  EXPECT_NE(ReadFile(scratch_.path() / "execute.bat").find("xterm"), std::string::npos);
}

TEST_F(TouchTest, ALongPressOpensTheIconsMenuWhoseItemsTakeTaps) {
  const struct {
    const char* what;
    std::string then;  // after the menu is open
    std::string book;
  } cases[] = {
      {"Move to Page, then the page", Pick(3) + Pick(2),
       "One\r\n{\r\n}\r\nTwo\r\n{\r\nterminal.pic\r\n[\r\n 100 \r\n 100 \r\nxterm\r\nC:\\tmp\r\n]"
       "\r\n}\r\n"},
      {"Remove, then Yes tapped", Pick(2) + "tap 287 256\nwait 0.1\n",
       "One\r\n{\r\n}\r\nTwo\r\n{\r\n}\r\n"},
      {"cancelled", "key Esc\nwait 0.1\n", kBook},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeDesk(kBook);
    NewSession();
    Start();
    EXPECT_FALSE(Drive("finger down 110 110\nwait 0.8\nfinger up\nwait 0.1\nshot menu.png\n" +
                       c.then + kSettle));
    const std::string shown = ShownText("menu.png");
    for (const char* item : {"Alter", "Remove", "Move to Page"})
      EXPECT_NE(shown.find(item), std::string::npos) << item << " in\n" << shown;
    EXPECT_EQ(BookText(), c.book);
  }
}

TEST_F(TouchTest, APressMovedDragsAndTheFlipButtonsTakeTaps) {
  MakeDesk(kBook);
  Start();
  EXPECT_FALSE(
      Drive("finger down 110 110\nfinger move 115 112\nfinger move 200 200\n"
            "finger move 210 230\nfinger up\nwait 0.1\n"));
  EXPECT_EQ(session().desk.page.IconRect[1].x, 200);
  EXPECT_EQ(session().desk.page.IconRect[1].y, 220);
  EXPECT_EQ(session().desk.page.CurrentPage, 1);
  EXPECT_FALSE(Drive("tap " + std::to_string(session().desk.FlipRightX + 4) + " 8\nwait 0.3\n"));
  EXPECT_EQ(session().desk.page.CurrentPage, 2);
  EXPECT_NE(BookText().find(" 200 \r\n 220 "), std::string::npos) << "the drag was saved";
}

TEST_F(TouchTest, AKioskOnlyLaunches) {
  MakeDesk(kBook);
  WriteFile(scratch_.path() / "iconbook.conf", "kiosk\n");
  Start();
  EXPECT_FALSE(
      Drive("finger down 110 110\nwait 0.8\nfinger up\nwait 0.3\n"
            "finger down 110 110\nfinger move 200 200\nfinger up\nwait 0.3\n"));
  EXPECT_EQ(session().desk.page.IconRect[1].x, 100);
  EXPECT_EQ(BookText(), kBook);
  EXPECT_TRUE(Drive("tap 110 110\nwait 0.1\n"));
}

TEST_F(TouchTest, AFingersPressIsNeverHalfOfADoubleClick) {
  // A press moved on a kiosk, then at once the mouse's click on the icon: no double click.
  MakeDesk(kBook);
  WriteFile(scratch_.path() / "iconbook.conf", "kiosk\n");
  Start();
  EXPECT_FALSE(
      Drive("finger down 110 110\nfinger move 200 200\nfinger up\nclick 110 110\nwait 0.5\n"));
}

}  // namespace
}  // namespace iconbook
