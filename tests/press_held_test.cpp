// A dialog never takes the press that opened it: the second press of the double click that
// chooses an entry is still down when the question about it opens under the pointer, and a key
// held down sends repeats after the dialog opens.

#include <gtest/gtest.h>

#include "app/session.h"
#include "tests/book_commands_fixture.h"

namespace iconbook {
namespace {

class PressHeldTest : public BookCommandsTest {};

TEST_F(PressHeldTest, TheQuestionAfterADoubleClickWaitsForAPressOfItsOwn) {
  std::string icons;
  for (int i = 0; i < 10; ++i)
    icons += "music.pic\r\n[\r\n" + std::to_string(10 + 40 * i) + "\r\n100\r\nprog\r\n\r\n]\r\n";
  std::string book = "Tools\r\n{\r\n" + icons + "}\r\n";
  for (int i = 2; i <= 10; ++i) book += "P" + std::to_string(i) + "\r\n{\r\n}\r\n";
  const struct {
    const char* what;
    const char* command;
    const char* question;
    const char* dclick;  // on entry 9, where the question's affirmative button opens
    const char* decline;
  } cases[] = {
      {"Remove an Icon", "choose Icon | Remove an Icon\n", "Are you sure?", "dclick 287 250\n",
       kClickNo},
      {"Remove a Page", "choose Page | Remove a Page\n",
       "All data for the page P9 will be removed.", "dclick 251 250\n", kClickRemoveCancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewSession();
    MakeDesk(book, 1);
    Start();
    Drive(std::string(c.command) + "wait 0.1\n" + c.dclick + "wait 0.5\nshot asked.png\n" +
          c.decline + kSettle);
    EXPECT_NE(DialogText("asked.png").find(c.question), std::string::npos)
        << DialogText("asked.png");
    EXPECT_EQ(BookText(), book);
    EXPECT_EQ(session().desk.page.IconCount, 10);
    EXPECT_EQ(session().desk.page.PageCount, 10);
  }
}

// Enter held on a menu item runs it; its repeats (a keyboard's, after 0.66 s, 25 a second)
// choose no entry and answer no question of the dialog it opened.
TEST_F(PressHeldTest, AHeldKeyAnswersNothingInTheDialogItOpened) {
  const std::string book =
      "Tools\r\n{\r\nmusic.pic\r\n[\r\n10\r\n100\r\nprog\r\n\r\n]\r\n}\r\n"
      "P2\r\n{\r\n}\r\n";
  const struct {
    const char* what;
    const char* keys;  // from F10 to the item
    const char* dialog;
  } cases[] = {
      {"Remove a Page", "key Right\nkey Down\nkey Down\n", "the page list"},
      {"Remove an Icon", "key Right\nkey Right\nkey Down\n", "the icon list"},
      {"Exit", "key Up\n", "the question"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewSession();
    MakeDesk(book, 1);
    Start();
    const bool ended = Drive(std::string("key F10\n") + c.keys + "hold Enter 0.8\nwait 0.3\n");
    EXPECT_FALSE(ended) << c.dialog << " was answered";
    EXPECT_EQ(BookText(), book) << c.dialog << " was answered";
  }
}

// A key pressed in a list repeats there while held: Down walks the list.
TEST_F(PressHeldTest, AKeyPressedInTheDialogRepeatsThere) {
  MakeDesk(EmptyPages(40), 1);
  Start();
  Drive("choose Page | Turn to Page...\nwait 0.1\nhold Down 1\nkey Enter\nwait 0.2\n");
  // One press and about nine repeats.
  EXPECT_GE(session().desk.page.CurrentPage, 8);
  EXPECT_LE(session().desk.page.CurrentPage, 12);
}

}  // namespace
}  // namespace iconbook
