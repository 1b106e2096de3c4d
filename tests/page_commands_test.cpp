// The page commands, driven through the menus: what each leaves in book.dat and on the desk,
// each way out, and the titles the book cannot hold.

#include "commands/page_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/session.h"
#include "tests/book_commands_fixture.h"

namespace iconbook {
namespace {

// Builds the script lines that open one item of the Page menu. The short wait lets the dialog come
// up before the keys or clicks a test appends after it.
std::string Open(const std::string& item) {
  return "choose Page | " + item + "\nwait 0.1\n";
}

// Builds one page as the book stores it: Page("New") is "New\r\n{\r\n}\r\n". The icons argument
// must be whole blocks that end in their own line end, since the closing brace follows directly.
std::string Page(const std::string& title, const std::string& icons = "") {
  return title + "\r\n{\r\n" + icons + "}\r\n";
}
// An icon block as a hand-written book holds it, blanks around the coordinates.
std::string Icon(const std::string& picture, int x, int y) {
  // The program and directory are fixed because the tests that use this look only at the picture
  // and its place. Icon("music.pic", 40, 40) writes " 40 " where Written gives "40", which is how
  // a test tells an untouched block from a rewritten one.
  return picture + "\r\n[\r\n " + std::to_string(x) + " \r\n " + std::to_string(y) +
         " \r\nprog\r\nC:\\tmp\r\n]\r\n";
}
// The same block after a rewrite: "saved" keeps the blanks (the page saved), else none.
std::string Written(const std::string& picture, int x, int y, bool saved = false,
                    const std::string& program = "prog", const std::string& directory = "C:\\tmp") {
  // One blank goes on both sides of both numbers or of neither, so 300 becomes " 300 " for a saved
  // page and "300" for a page merely copied in a rewrite.
  const std::string b = saved ? " " : "";
  return picture + "\r\n[\r\n" + b + std::to_string(x) + b + "\r\n" + b + std::to_string(y) + b +
         "\r\n" + program + "\r\n" + directory + "\r\n]\r\n";
}

class PageCommandsTest : public BookCommandsTest {};

TEST_F(PageCommandsTest, AddPageAppendsAndShowsTheNewLastPage) {
  MakeDesk(EmptyPages(3), 1);
  Start();
  Drive(Open("Add a Page") + Answer("New") + kClickYes + kSettle);
  EXPECT_EQ(BookText(), EmptyPages(3) + Page("New"));
  EXPECT_EQ(session().desk.page.PageCount, 4);
  EXPECT_EQ(session().desk.page.CurrentPage, 4);
  EXPECT_EQ(session().desk.page.PageTitle, "New");
  EXPECT_EQ(session().desk.page.IconCount, 0);
}

// The book's own bytes stay as they are, and the new page never joins its last line.
TEST_F(PageCommandsTest, AddPageStartsTheNewPageOnALineOfItsOwn) {
  const struct {
    const char* what;
    std::string book;
  } cases[] = {
      {"no line end after the last line", "P1\r\n{\r\n}"},
      {"lines ended by CR alone", "P1\r{\r}\r"},
      {"blanks kept around items", "P1\r\n{\r\nmusic.pic\r\n[\r\n 40 \r\n 40 \r\n]\r\n}\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewSession();
    MakeDesk(c.book, 1);
    Start();
    Drive(Open("Add a Page") + Answer("New") + kClickYes + kSettle);
    const std::string end = c.book.back() == '}' ? "\r\n" : "";
    EXPECT_EQ(BookText(), c.book + end + Page("New"));
    EXPECT_EQ(session().desk.page.PageCount, 2);
    EXPECT_EQ(session().desk.page.PageTitle, "New");
  }
}

// Blanks around the coordinates on the page shown would vanish if anything rewrote the book.
const std::string kHandWritten = Page("P1", Icon("music.pic", 40, 40)) + Page("P2") + Page("P3");

TEST_F(PageCommandsTest, AddPageWaysOutLeaveTheBookAndShowTheLastPage) {
  const struct {
    const char* name;
    std::string script;
  } cases[] = {
      {"Esc", Open("Add a Page") + "key Esc\n"},
      {"blanks only", Open("Add a Page") + "key Space\nkey Space\nkey Enter\n"},
      {"No", Open("Add a Page") + Answer("New") + kClickNo},
  };
  for (const auto& c : cases) {
    NewSession();
    MakeDesk(kHandWritten, 1);
    Start();
    Drive(c.script + kSettle);
    EXPECT_EQ(BookText(), kHandWritten) << c.name;
    EXPECT_EQ(session().desk.page.PageCount, 3) << c.name;
    EXPECT_EQ(session().desk.page.CurrentPage, 3) << c.name;
    EXPECT_EQ(session().desk.page.PageTitle, "P3") << c.name;
  }
}

TEST_F(PageCommandsTest, InsertPageTakesThePlaceOfThePageShown) {
  const struct {
    int page;
    std::string after;
  } cases[] = {
      {2, Page("P1", Written("music.pic", 40, 40)) + Page("New") + Page("P2") + Page("P3")},
      {1, Page("New") + Page("P1", Written("music.pic", 40, 40)) + Page("P2") + Page("P3")},
  };
  for (const auto& c : cases) {
    NewSession();
    MakeDesk(kHandWritten, c.page);
    Start();
    Drive(Open("Insert a Page") + Answer("New") + kClickYes + kSettle);
    EXPECT_EQ(BookText(), c.after) << c.page;
    EXPECT_EQ(session().desk.page.PageCount, 4) << c.page;
    EXPECT_EQ(session().desk.page.CurrentPage, c.page);
    EXPECT_EQ(session().desk.page.PageTitle, "New");
    EXPECT_EQ(session().desk.page.IconCount, 0);
  }
}

TEST_F(PageCommandsTest, InsertPageWaysOutChangeNothing) {
  for (const std::string& script :
       {Open("Insert a Page") + "key Esc\n", Open("Insert a Page") + Answer("New") + kClickNo}) {
    NewSession();
    MakeDesk(kHandWritten, 1);
    Start();
    Drive(script + kSettle);
    EXPECT_EQ(BookText(), kHandWritten) << script;
    EXPECT_EQ(session().desk.page.PageCount, 3);
    EXPECT_EQ(session().desk.page.CurrentPage, 1);
    EXPECT_EQ(session().desk.page.PageTitle, "P1");
    EXPECT_EQ(session().desk.page.IconCount, 1);
  }
}

// Icons dragged on the page shown are written before a command leaves it.
TEST_F(PageCommandsTest, AddAndInsertKeepDraggedPlaces) {
  const struct {
    const char* name;
    std::string script;
    std::string after;
  } cases[] = {
      {"add", Open("Add a Page") + Answer("New") + kClickYes,
       Page("P1", Written("music.pic", 300, 40, true)) + Page("P2") + Page("P3") + Page("New")},
      {"add, Esc", Open("Add a Page") + "key Esc\n",
       Page("P1", Written("music.pic", 300, 40, true)) + Page("P2") + Page("P3")},
      {"insert", Open("Insert a Page") + Answer("New") + kClickYes,
       Page("New") + Page("P1", Written("music.pic", 300, 40)) + Page("P2") + Page("P3")},
  };
  for (const auto& c : cases) {
    NewSession();
    MakeDesk(kHandWritten, 1);
    Start();
    session().desk.page.IconRect[1].x = 300;  // as a drag leaves it
    Drive(c.script + kSettle);
    EXPECT_EQ(BookText(), c.after) << c.name;
  }
}

TEST_F(PageCommandsTest, RemovePageLeavesOutExactlyTheChosenPage) {
  const std::string long_title = "A page title longer than twelve";
  const struct {
    const char* name;
    std::string book;
    int shown, chosen;
    std::string after;
    int page_after;
    const char* title_after;
    std::string chosen_title;  // named by the warning, whose width places its buttons
  } cases[] = {
      {"the page shown", EmptyPages(2) + Page(long_title), 3, 3, EmptyPages(2), 1, "P1",
       long_title},
      {"a later page", EmptyPages(3), 1, 3, EmptyPages(2), 1, "P1", "P3"},
      {"an earlier page", EmptyPages(3), 3, 1, Page("P2") + Page("P3"), 2, "P3", "P1"},
      // The page shown reads alike but stays.
      {"the second of two alike", Page("P1") + Page("Same twelve cA") + Page("Same twelve cB"), 2,
       3, Page("P1") + Page("Same twelve cA"), 2, "Same twelve cA", "Same twelve cB"},
  };
  for (const auto& c : cases) {
    NewSession();
    MakeDesk(c.book, c.shown);
    Start();
    Drive(Open("Remove a Page") + PickFromTop(c.chosen) + ClickRemoveButton(c.chosen_title, 1) +
          kSettle);
    EXPECT_EQ(BookText(), c.after) << c.name;
    EXPECT_EQ(session().desk.page.PageCount, 2) << c.name;
    EXPECT_EQ(session().desk.page.CurrentPage, c.page_after) << c.name;
    EXPECT_EQ(session().desk.page.PageTitle, c.title_after) << c.name;
  }
}

// The warning names the page chosen, its whole title or, when that is too long for the box,
// its start and end; cancelled, it changes nothing.
TEST_F(PageCommandsTest, TheRemovalWarningNamesThePage) {
  const struct {
    std::string title;
    const char* warning;
  } rows[] = {
      {"P2", "All data for the page P2 will be removed."},
      {"Games - Puzzles", "All data for the page Games - Puzzles will be removed."},
      {"A title of forty characters - more or les",
       "All data for the page A title of f... more or les will be removed."},
  };
  for (const auto& row : rows) {
    NewSession();
    const std::string book = Page("P1") + Page(row.title) + Page("P3");
    MakeDesk(book, 1);
    Start();
    Drive(Open("Remove a Page") + PickFromTop(2) + "shot w.png\n" +
          ClickRemoveButton(row.title, 2) + kSettle);
    EXPECT_NE(DialogText("w.png").find(row.warning), std::string::npos) << DialogText("w.png");
    EXPECT_EQ(BookText(), book);
  }
}

// Remove a Page starts on the page shown: Enter, Enter removes the page looked at.
TEST_F(PageCommandsTest, RemovePageStartsOnThePageShown) {
  MakeDesk(EmptyPages(4), 3);
  Start();
  Drive(Open("Remove a Page") + "key Enter\nwait 0.1\nshot w.png\nkey Enter\n" + kSettle);
  EXPECT_NE(DialogText("w.png").find("All data for the page P3 will be removed."),
            std::string::npos)
      << DialogText("w.png");
  EXPECT_EQ(BookText(), Page("P1") + Page("P2") + Page("P4"));
}

// The box beside the list of pages shows the selected page's number and whole title, so that
// titles alike in their first twelve characters are told apart, in Turn to Page and Remove a
// Page alike.
TEST_F(PageCommandsTest, TheBoxBesideThePageListShowsTheNumberAndTheWholeTitle) {
  MakeDesk(Page("Games for kids") + Page("Games for kids 2") + Page("Other"), 1);
  for (const std::string item : {"Turn to Page...", "Remove a Page"}) {
    SCOPED_TRACE(item);
    NewSession();
    Start();
    Drive(Open(item) + "key Home\nkey Down\nwait 0.1\nshot beside.png\nkey Esc\n" + kSettle);
    const IndexedImage shot = ReadShot(scratch_.path() / "beside.png");
    std::string beside;
    for (int row = 6; row <= 20; ++row) beside += ShownRow(shot, row).substr(51, 26) + "|";
    EXPECT_NE(beside.find("|Page 2 of 3 "), std::string::npos) << beside;
    EXPECT_NE(beside.find("|Games for kids 2 "), std::string::npos) << beside;
  }
}

TEST_F(PageCommandsTest, RemovingAnotherPageKeepsTheDeskAndItsNumbering) {
  MakeDesk(Page("P1") + Page("P2") + Page("P3", Icon("music.pic", 40, 40)), 3);
  Start();
  session().desk.page.IconRect[1].x = 300;  // dragged, not yet saved: a reload would lose it
  Drive(Open("Remove a Page") + PickFromTop(1) + kClickRemoveOkay + kSettle);
  EXPECT_EQ(session().desk.page.IconRect[1].x, 300);
  // The flip buttons count from the page shown, now page 2.
  Drive("click 230 8\nwait 0.2\n");
  EXPECT_EQ(session().desk.page.CurrentPage, 1);
  EXPECT_EQ(session().desk.page.PageTitle, "P2");
}

TEST_F(PageCommandsTest, RemovePageWaysOutChangeNothing) {
  for (const std::string& script : {Open("Remove a Page") + "key Esc\n",
                                    Open("Remove a Page") + PickFromTop(1) + kClickRemoveCancel}) {
    NewSession();
    MakeDesk(kHandWritten, 1);
    Start();
    Drive(script + kSettle);
    EXPECT_EQ(BookText(), kHandWritten) << script;
    EXPECT_EQ(session().desk.page.PageCount, 3);
    EXPECT_EQ(session().desk.page.CurrentPage, 1);
  }
}

TEST_F(PageCommandsTest, TheOnlyPageIsNotRemoved) {
  MakeDesk(Page("Only", Icon("music.pic", 40, 40)), 1);
  Start();
  Drive(Open("Remove a Page") + "shot m.png\n" + kClickOkay + kSettle);
  EXPECT_NE(DialogText("m.png").find(" The last page of the book cannot be removed. "),
            std::string::npos)
      << DialogText("m.png");
  EXPECT_EQ(BookText(), Page("Only", Icon("music.pic", 40, 40)));
  EXPECT_EQ(session().desk.page.PageCount, 1);
  EXPECT_EQ(session().desk.page.PageTitle, "Only");
}

TEST_F(PageCommandsTest, RetitlePageReplacesTheTitleOfThePageShownOnly) {
  // Two pages of one title: the one shown is found by its place.
  const std::string book = Page("Dup") + Page("Dup", Icon("music.pic", 40, 40)) + Page("P3");
  MakeDesk(book, 2);
  Start();
  session().desk.page.IconRect[1].x = 300;  // the desk keeps showing the icons from memory
  Drive(Open("Retitle this Page") + Answer("Renamed") + kSettle);
  EXPECT_EQ(BookText(), Page("Dup") + Page("Renamed", Written("music.pic", 40, 40)) + Page("P3"));
  EXPECT_EQ(session().desk.page.PageTitle, "Renamed");
  EXPECT_EQ(session().desk.page.CurrentPage, 2);
  EXPECT_EQ(session().desk.page.PageCount, 3);
  EXPECT_EQ(session().desk.page.IconRect[1].x, 300);

  Drive(Open("Retitle this Page") + "key Esc\n" + kSettle);
  EXPECT_EQ(session().desk.page.PageTitle, "Renamed");
  EXPECT_EQ(BookText(), Page("Dup") + Page("Renamed", Written("music.pic", 40, 40)) + Page("P3"));
}

// A read-only book is never rewritten (nor left writable): a change is refused with a notice,
// and a save that changes nothing passes without a word.
TEST_F(PageCommandsTest, AReadOnlyBookIsLeftAsItWas) {
  const std::string book = Page("One", Icon("terminal.pic", 40, 40)) + Page("Two");
  MakeDesk(book, 1);
  const auto read_only = std::filesystem::perms::owner_read | std::filesystem::perms::group_read;
  std::filesystem::permissions(scratch_.path() / "book.dat", read_only);
  Start();
  Drive(Open("Retitle this Page") + Answer("New") + "shot notice.png\n" + kClickOkay + kSettle);
  EXPECT_NE(DialogText("notice.png").find("book.dat is read-only, so the change is not saved."),
            std::string::npos)
      << DialogText("notice.png");
  EXPECT_EQ(session().desk.page.PageTitle, "One");
  // The flip's save changes nothing, so the next page shows at once.
  Drive("click " + std::to_string(session().desk.FlipRightX + 4) + " 4\n" + kSettle);
  EXPECT_EQ(session().desk.page.CurrentPage, 2);
  EXPECT_EQ(BookText(), book);
  EXPECT_EQ(std::filesystem::status(scratch_.path() / "book.dat").permissions(), read_only);
}

TEST_F(PageCommandsTest, TitlesTheBookCannotHoldAreRefusedAndAskedAgain) {
  const std::string braces = "The page title must not include braces or brackets.";
  const std::string commas = "The page title must not include commas or begin with a quote.";
  const struct {
    const char* typed;
    const std::string& message;
  } cases[] = {{"a(b", braces}, {"x]", braces},       {"{", braces},         {"a)", braces},
               {"a,b", commas}, {"\"quoted", commas}, {"  \"quoted", commas}};
  for (const auto& c : cases) {
    NewSession();
    MakeDesk(EmptyPages(2), 1);
    Start();
    Drive(Open("Retitle this Page") + Answer(c.typed) + "shot m.png\n" + kClickOkay + "wait 0.1\n" +
          Answer("Good") + kSettle);
    EXPECT_NE(DialogText("m.png").find(" " + c.message + " "), std::string::npos)
        << c.typed << ": " << DialogText("m.png");
    EXPECT_EQ(BookText(), Page("Good") + Page("P2")) << c.typed;
    EXPECT_EQ(session().desk.page.PageTitle, "Good");
  }
}

TEST_F(PageCommandsTest, OtherTitlesAreKeptAsTypedWithoutTheBlanksAround) {
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"a-b.c", "a-b.c"}, {"  Spaced  out  ", "Spaced  out"}, {"say \"hi\"", "say \"hi\""}};
  for (const auto& c : cases) {
    NewSession();
    MakeDesk(EmptyPages(2), 2);
    Start();
    Drive(Open("Retitle this Page") + Answer(c.typed) + kSettle);
    EXPECT_EQ(BookText(), Page("P1") + Page(c.kept)) << c.typed;
    EXPECT_EQ(session().desk.page.PageTitle, c.kept);
    // The title reads back as it was stored.
    Drive("click 230 8\nwait 0.1\nclick 260 8\nwait 0.2\n");
    EXPECT_EQ(session().desk.page.PageTitle, c.kept);
  }
}

TEST_F(PageCommandsTest, PageListHoldsTheFirstTwelveCharactersOfEachTitle) {
  WriteFile(scratch_.path() / "book.dat",
            Page("P1") + Page("abcdefghijk lmn") + Page("Exactly12chr") + Page("Thirteen char"));
  WritePageList(session().parts);
  EXPECT_EQ(ReadFile(scratch_.path() / "junk"),
            "P1\r\nabcdefghijk \r\nExactly12chr\r\nThirteen cha\r\n");
}

TEST_F(PageCommandsTest, TurnToPageShowsTheChosenPage) {
  const struct {
    const char* name;
    std::string book;
    int chosen;
    const char* title;
  } cases[] = {
      {"a blank as 12th character", Page("P1") + Page("abcdefghijk lmn") + Page("P3"), 2,
       "abcdefghijk lmn"},
      {"the second of two alike", Page("Same twelve cA") + Page("Same twelve cB") + Page("P3"), 2,
       "Same twelve cB"},
      {"the last", EmptyPages(3), 3, "P3"},
  };
  for (const auto& c : cases) {
    NewSession();
    MakeDesk(c.book, 1);
    Start();
    Drive(Open("Turn to Page...") + Pick(c.chosen) + kSettle);
    EXPECT_EQ(session().desk.page.CurrentPage, c.chosen) << c.name;
    EXPECT_EQ(session().desk.page.PageTitle, c.title) << c.name;
    EXPECT_EQ(BookText(), c.book) << c.name;
  }
}

TEST_F(PageCommandsTest, TurnToPageCancelledKeepsThePageShownSaved) {
  MakeDesk(Page("P1") + Page("P2", Icon("music.pic", 40, 40)) + Page("P3", Icon("web.pic", 8, 9)),
           2);
  Start();
  session().desk.page.IconRect[1].x = 300;
  Drive(Open("Turn to Page...") + "key Esc\n" + kSettle);
  EXPECT_EQ(session().desk.page.CurrentPage, 2);
  EXPECT_EQ(session().desk.page.IconRect[1].x, 300);
  EXPECT_EQ(BookText(), Page("P1") + Page("P2", Written("music.pic", 300, 40, true)) +
                            Page("P3", Written("web.pic", 8, 9)));
}

// From a desk with only the default page: a second page with two icons, one dragged aside,
// then a turn away and back.
TEST_F(PageCommandsTest, ASessionBuildsATwoPageBook) {
  MakeDesk();
  std::filesystem::remove(scratch_.path() / "book.dat");
  Start();
  ASSERT_EQ(BookText(), Page("Kavel"));
  const std::string add_icon = "choose Icon | Add an Icon\nwait 0.1\n";
  EXPECT_FALSE(Drive(Open("Add a Page") + Answer("Tools") + kClickYes + kSettle +  //
                     add_icon + Pick(9) + Answer("xterm") + Answer("C:\\tmp") + kClickYes +
                     kSettle +  // terminal.pic
                     "move 110 110\npress right\nmove 200 150\nmove 300 200\nrelease right\n" +
                     kSettle +  //
                     add_icon + Pick(10) + Answer("firefox") + Answer("C:\\web") + kUseAnyway +
                     kClickYes + kSettle +  // web.pic
                     Open("Turn to Page...") + Pick(1) + kSettle + "click 260 8\n" + kSettle +
                     "move 600 400\n" + kSettle + "shot session.png\n"));
  // The turns away and back changed nothing, so they wrote nothing: the page stands as the
  // second "Add an Icon" wrote it.
  EXPECT_EQ(BookText(),
            Page("Kavel") +
                Page("Tools", Written("web.pic", 100, 100, true, "firefox", "C:\\web") +
                                  Written("terminal.pic", 290, 190, false, "xterm", "C:\\tmp")));
  EXPECT_EQ(session().desk.page.PageCount, 2);
  EXPECT_EQ(session().desk.page.CurrentPage, 2);
  EXPECT_EQ(session().desk.page.PageTitle, "Tools");
  EXPECT_EQ(session().desk.page.IconCount, 2);
}

}  // namespace
}  // namespace iconbook
