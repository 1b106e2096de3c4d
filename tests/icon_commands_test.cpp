// The icon commands, driven through the menus: what each leaves in book.dat and on the desk,
// each way out, equal pictures, and the answers the book cannot hold.

#include "commands/icon_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/shared_state.h"
#include "platform/dos_path.h"
#include "tests/book_commands_fixture.h"

namespace iconbook {
namespace {

std::string Open(const std::string& item) {
  return "choose Icon | " + item + "\nwait 0.1\n";
}
// Entries of the sample desk's picture list, sorted by name.
constexpr int kClockEntry = 3;
constexpr int kWebEntry = 19;

std::string Page(const std::string& title, const std::string& icons = "") {
  return title + "\r\n{\r\n" + icons + "}\r\n";
}
// An icon block with the coordinates padded as given: " " as hand-written or saved, "" as
// any other rewrite leaves them.
std::string Block(const std::string& picture, int x, int y, const std::string& program,
                  const std::string& directory, const std::string& pad) {
  return picture + "\r\n[\r\n" + pad + std::to_string(x) + pad + "\r\n" + pad + std::to_string(y) +
         pad + "\r\n" + program + "\r\n" + directory + "\r\n]\r\n";
}
std::string Hand(const std::string& picture, int x, int y, const std::string& program) {
  return Block(picture, x, y, program, "C:\\tmp", " ");
}
std::string Rewritten(const std::string& picture, int x, int y, const std::string& program) {
  return Block(picture, x, y, program, "C:\\tmp", "");
}

// Page 2 is shown; its second icon uses the picture of page 1's icon.
const std::string kBook =
    Page("Tools", Hand("terminal.pic", 40, 40, "xterm")) +
    Page("Mine", Hand("editor.pic", 120, 40, "vi") + Hand("terminal.pic", 200, 40, "sh"));
const std::string kToolsRewritten = Page("Tools", Rewritten("terminal.pic", 40, 40, "xterm"));

class IconCommandsTest : public BookCommandsTest {};

TEST_F(IconCommandsTest, AddIconPutsTheNewIconFirstAtOneHundred) {
  MakeDesk(kBook, 2);
  Start();
  Drive(Open("Add an Icon") + Pick(kClockEntry) + Answer("clockwork") + Answer("C:\\games") +
        kClickYes + kSettle);
  EXPECT_EQ(
      BookText(),
      kToolsRewritten + Page("Mine", Block("clock.pic", 100, 100, "clockwork", "C:\\games", " ") +
                                         Rewritten("editor.pic", 120, 40, "vi") +
                                         Rewritten("terminal.pic", 200, 40, "sh")));
  ASSERT_EQ(session().IconCount, 3);
  EXPECT_EQ(session().IconPicture[1], "clock.pic");
  EXPECT_EQ(session().IconRect[1].x, 100);
  EXPECT_EQ(session().IconRect[1].y, 100);
  EXPECT_EQ(session().IconProgram[1], "clockwork");
  EXPECT_EQ(session().IconDirectory[1], "C:\\games");
  EXPECT_EQ(session().CurrentPage, 2);
  EXPECT_EQ(session().PageTitle, "Mine");
}

TEST_F(IconCommandsTest, TheIconGoesToThePageShownWhenItsTitleRepeatsAnItem) {
  // The page shown is found by its place, not by a title an earlier item also has.
  const std::string book = Page("Dup", Hand("music.pic", 10, 10, "Dup")) + Page("Dup");
  MakeDesk(book, 2);
  Start();
  Drive(Open("Add an Icon") + Pick(kClockEntry) + Answer("clockwork") + Answer("C:\\games") +
        kClickYes + kSettle);
  EXPECT_EQ(BookText(),
            Page("Dup", Rewritten("music.pic", 10, 10, "Dup")) +
                Page("Dup", Block("clock.pic", 100, 100, "clockwork", "C:\\games", " ")));
  EXPECT_EQ(session().IconCount, 1);
}

TEST_F(IconCommandsTest, AddIconWithoutASearchPathTakesTheCurrentDirectory) {
  MakeDesk(Page("P1"), 1);
  Start();
  Drive(Open("Add an Icon") + Pick(kClockEntry) + Answer("clockwork") + "key Esc\nwait 0.1\n" +
        kClickYes + kSettle);
  const std::string here = DosPathOf(scratch_.path().string());
  EXPECT_EQ(here.substr(0, 3), "C:\\");
  EXPECT_EQ(BookText(), Page("P1", Block("clock.pic", 100, 100, "clockwork", here, " ")));
  EXPECT_EQ(session().IconDirectory[1], here);
}

TEST_F(IconCommandsTest, AddIconWaysOutChangeNothing) {
  const std::string add = Open("Add an Icon");
  const struct {
    const char* name;
    std::string script;
  } cases[] = {
      {"Esc in the list", add + "key Esc\n"},
      {"Esc at the program", add + Pick(kClockEntry) + "key Esc\n"},
      {"blanks for the program", add + Pick(kClockEntry) + "key Space\nkey Enter\n"},
      {"No", add + Pick(kClockEntry) + Answer("clockwork") + Answer("C:\\games") + kClickNo},
  };
  for (const auto& c : cases) {
    NewSession();
    MakeDesk(kBook, 2);
    Start();
    Drive(c.script + kSettle);
    // Any save would have dropped the blanks around the coordinates.
    EXPECT_EQ(BookText(), kBook) << c.name;
    EXPECT_EQ(session().IconCount, 2) << c.name;
  }
}

// A picture the launcher cannot load is refused when chosen; else its page would never open.
TEST_F(IconCommandsTest, APictureThatCannotBeLoadedIsRefusedWhenChosen) {
  const struct {
    const char* what;
    void (*make)(const std::filesystem::path& p);
    const char* notice;
  } cases[] = {
      {"too large",
       [](const std::filesystem::path& p) {
         WriteFile(p, std::string("\xFD\0\0\0\0\x70\x17", 7) + std::string(6000, '\0'));
       },
       "That picture is too large for an icon."},
      {"malformed", [](const std::filesystem::path& p) { WriteFile(p, "\xFD\0\0"); },
       "That file is not a picture the launcher can show."},
      {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
       "That picture is not a plain file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewSession();
    MakeDesk(kBook, 2);
    std::filesystem::remove_all(scratch_.path() / "aaa.pic");
    c.make(scratch_.path() / "aaa.pic");  // the list's first entry
    Start();
    Drive(Open("Add an Icon") + Pick(1) + "shot notice.png\n" + kClickOkay + kSettle);
    EXPECT_NE(DialogText("notice.png").find(c.notice), std::string::npos)
        << DialogText("notice.png");
    EXPECT_EQ(BookText(), kBook);
    EXPECT_EQ(session().IconCount, 2);
  }
}

TEST_F(IconCommandsTest, ANewIconCoveringIconOneIsTheOneLaunched) {
  MakeDesk(Page("P1", Block("music.pic", 100, 100, "old", "C:\\tmp", "")), 1);
  Start();
  EXPECT_TRUE(Drive(Open("Add an Icon") + Pick(kWebEntry) + Answer("new") + Answer("C:\\tmp") +
                    kClickYes + kSettle + "dclick 110 110\nwait 0.5\n"));
  EXPECT_EQ(session().IconPicture[1], "web.pic");
  const std::string execute = ReadFile(scratch_.path() / "execute.bat");
  EXPECT_NE(execute.find("\r\nnew\r\n"), std::string::npos) << execute;
}

// The second icon of the page shown shares its picture with an icon of page 1.
TEST_F(IconCommandsTest, RemoveAndAlterChangeOnlyTheChosenIconOfThePageShown) {
  const struct {
    const char* name;
    std::string script;
    std::string mine_after;
    int icons_after;
  } cases[] = {
      {"remove", Open("Remove an Icon") + Pick(2) + kClickYes,
       Rewritten("editor.pic", 120, 40, "vi"), 1},
      // Esc at the program only asks again.
      {"alter",
       Open("Alter an Icon's Properties") + Pick(2) + kClickYes + "key Esc\nwait 0.1\n" +
           Answer("bash") + Answer("C:\\bin"),
       Rewritten("editor.pic", 120, 40, "vi") +
           Block("terminal.pic", 200, 40, "bash", "C:\\bin", " "),
       2},
  };
  for (const auto& c : cases) {
    NewSession();
    MakeDesk(kBook, 2);
    Start();
    Drive(c.script + kSettle);
    EXPECT_EQ(BookText(), kToolsRewritten + Page("Mine", c.mine_after)) << c.name;
    EXPECT_EQ(session().IconCount, c.icons_after) << c.name;
    EXPECT_EQ(session().PageTitle, "Mine");
  }
}

TEST_F(IconCommandsTest, OfTwoIconsWithOnePictureTheChosenOneChanges) {
  const std::string book =
      Page("P1", Hand("music.pic", 10, 10, "first") + Hand("music.pic", 60, 60, "second") +
                     Hand("music.pic", 90, 90, "third"));
  const struct {
    const char* name;
    std::string script;
    std::string after;
  } cases[] = {
      {"remove", Open("Remove an Icon") + Pick(2) + kClickYes,
       Rewritten("music.pic", 10, 10, "first") + Rewritten("music.pic", 90, 90, "third")},
      {"alter",
       Open("Alter an Icon's Properties") + Pick(2) + kClickYes + Answer("altered") +
           Answer("C:\\x"),
       Rewritten("music.pic", 10, 10, "first") +
           Block("music.pic", 60, 60, "altered", "C:\\x", " ") +
           Rewritten("music.pic", 90, 90, "third")},
  };
  for (const auto& c : cases) {
    NewSession();
    MakeDesk(book, 1);
    Start();
    Drive(c.script + kSettle);
    EXPECT_EQ(BookText(), Page("P1", c.after)) << c.name;
  }
}

TEST_F(IconCommandsTest, RemoveAndAlterWaysOutChangeNothing) {
  for (const std::string item : {"Remove an Icon", "Alter an Icon's Properties"}) {
    const struct {
      const char* name;
      std::string book;
      std::string script;
    } cases[] = {
        {"Esc in the list", kBook, Open(item) + "key Esc\n"},
        {"No", kBook, Open(item) + Pick(2) + kClickNo},
        {"a page without icons", Page("Tools") + Page("Mine"), Open(item) + "key Enter\nkey Esc\n"},
    };
    for (const auto& c : cases) {
      NewSession();
      MakeDesk(c.book, 2);
      Start();
      Drive(c.script + kSettle);
      EXPECT_EQ(BookText(), c.book) << item << ", " << c.name;
    }
  }
}

TEST_F(IconCommandsTest, AlterIconKeepsADraggedPlace) {
  MakeDesk(kBook, 2);
  Start();
  session().IconRect[2].x = 300;  // as a drag leaves it
  session().IconRect[2].y = 310;
  Drive(Open("Alter an Icon's Properties") + Pick(2) + kClickYes + Answer("bash") +
        Answer("C:\\bin") + kSettle);
  EXPECT_EQ(BookText(), kToolsRewritten + Page("Mine", Rewritten("editor.pic", 120, 40, "vi") +
                                                           Block("terminal.pic", 300, 310, "bash",
                                                                 "C:\\bin", " ")));
  EXPECT_EQ(session().IconRect[2].x, 300);
}

TEST_F(IconCommandsTest, AnswersTheBookCannotHoldAreRefusedAndAskedAgain) {
  const std::string program = "The program must not include commas or begin with a quote.";
  const std::string path = "The search path must not include commas or begin with a quote.";
  const std::string add = Open("Add an Icon") + Pick(kClockEntry);
  const std::string refused = "shot m.png\n" + std::string(kClickOkay) + "wait 0.1\n";
  const struct {
    std::string script;
    std::string message;
  } cases[] = {
      {add + Answer("a,b") + refused + Answer("  vi  ") + Answer("C:\\x"), program},
      {add + Answer("\"vi") + refused + Answer("vi") + Answer("C:\\x"), program},
      {add + Answer("]") + refused + Answer("vi") + Answer("C:\\x"),
       "The program cannot be a lone \"]\"."},
      {add + Answer("vi") + Answer("C:\\a,b") + refused + Answer("  C:\\x  "), path},
      {add + Answer("vi") + Answer(" \"C:\\x") + refused + Answer("C:\\x"), path},
  };
  for (const auto& c : cases) {
    NewSession();
    MakeDesk(Page("P1"), 1);
    Start();
    Drive(c.script + kClickYes + kSettle);
    EXPECT_NE(DialogText("m.png").find(" " + c.message + " "), std::string::npos)
        << c.script << DialogText("m.png");
    EXPECT_EQ(BookText(), Page("P1", Block("clock.pic", 100, 100, "vi", "C:\\x", " "))) << c.script;
  }
}

TEST_F(IconCommandsTest, OtherAnswersAreStoredAsTyped) {
  MakeDesk(Page("P1", Hand("music.pic", 10, 10, "old")), 1);
  Start();
  Drive(Open("Alter an Icon's Properties") + Pick(1) + kClickYes + Answer("say \"a b\" [x]") +
        Answer("C:\\My Games\\{x}") + kSettle);
  EXPECT_EQ(session().IconProgram[1], "say \"a b\" [x]");
  EXPECT_EQ(session().IconDirectory[1], "C:\\My Games\\{x}");
}

}  // namespace
}  // namespace iconbook
