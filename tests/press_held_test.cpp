// A dialog never takes the press that opened it: the second press of the double click that
// chooses an entry is still down when the question about it opens under the pointer.

#include <gtest/gtest.h>

#include "base/shared_state.h"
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
      {"Remove a Page", "choose Page | Remove a Page\n", "All data for this page will be removed.",
       "dclick 251 250\n", kClickRemoveCancel},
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
    EXPECT_EQ(session().IconCount, 10);
    EXPECT_EQ(session().PageCount, 10);
  }
}

}  // namespace
}  // namespace iconbook
