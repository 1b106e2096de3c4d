// An icon moved to another page by the menu, by the keys and by a drag held on a flip button or
// at the desk's edge: it lands on the other page with every field it had, where it was let go or
// at 100, 100; the book is written once, as one step that one undo takes back byte for byte; a
// book changed behind the launcher meanwhile keeps the other side's changes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/session.h"
#include "book/book_file.h"
#include "book/undo_journal.h"
#include "desk/focus_frame.h"
#include "tests/book_commands_fixture.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

std::string Icon(const std::string& picture, int x, int y, const std::string& program,
                 const std::string& extra = "") {
  return picture + "\r\n[\r\n " + std::to_string(x) + " \r\n " + std::to_string(y) + " \r\n" +
         program + "\r\nC:\\tmp\r\n" + extra + "]\r\n";
}
std::string Page(const std::string& title, const std::string& icons = "") {
  return title + "\r\n{\r\n" + icons + "}\r\n";
}

// "vi" carries a field of a hand edit past its directory: it moves with the icon.
const std::string kBook = Page("One", Icon("terminal.pic", 40, 40, "xterm") +
                                          Icon("editor.pic", 120, 40, "vi", "x\r\n")) +
                          Page("Two", Icon("files.pic", 300, 300, "mc")) + Page("Three");

// The titles and icons of the book on the disk: "TITLE: program@x,y ...".
std::vector<std::string> Pages() {
  std::vector<std::string> pages;
  const Book book = ReadBook();
  for (const PagePlace& page : book.pages) {
    std::string text = TitleOf(book, page) + ":";
    for (const IconBlockPlace& place : page.icons) {
      const StoredIcon icon = ReadIconBlock(book, place);
      text += " " + icon.program + "@" + std::to_string(icon.x) + "," + std::to_string(icon.y);
    }
    pages.push_back(text);
  }
  return pages;
}

class IconMovesTest : public BookCommandsTest {
 protected:
  // The right button on vi (at 120, 40, so held 5 pixels in), then onto the right flip button
  // for long enough that the page turns under it.
  std::string DragOntoRightFlip() const {
    return "move 125 45\npress right\nmove 200 100\nmove " +
           std::to_string(session().desk.FlipRightX + 4) + " 8\nwait 0.6\n";
  }
  std::string DragOntoLeftFlip() const { return "move 227 8\nwait 0.9\n"; }
  // Runs the script, putting `theirs` in place as a sync tool does once `at_ms` of it have passed.
  void DriveChangedMeanwhile(const std::string& script, double at_ms, const std::string& theirs) {
    player_ = std::make_unique<ScriptPlayer>("t", ParseScript("t", script),
                                             DeskMenuLocator(session().desk));
    const double start = backend_.elapsed_ms();
    bool changed = false;
    backend_.set_driver([&](HeadlessBackend& b) {
      if (!changed && b.elapsed_ms() - start >= at_ms) {
        changed = true;
        WriteFile(scratch_.path() / ".sync-tmp", theirs);
        fs::rename(scratch_.path() / ".sync-tmp", scratch_.path() / "book.dat");
      }
      (*player_)(b);
    });
    try {
      MainLoop(session());
    } catch (const ScriptExhausted&) {
    }
    backend_.set_driver(nullptr);
  }
};

TEST_F(IconMovesTest, EachWayLandsOnTheOtherPageInOneStepThatOneUndoTakesBack) {
  struct Case {
    const char* way;
    std::string script;
    std::vector<std::string> pages;
    int shown;   // the page shown after it
    int framed;  // the icon framed then (0: none)
  };
  MakeDesk(kBook, 1);
  Start();
  // Held against the right edge, the icon rests there and the hand's hold moves with it: let
  // go at x 305, it lands as far left of the pointer as it is wide.
  const int vi_width = session().desk.page.IconRect[2].width;
  const Case cases[] = {
      {"the menu: the icon from the list, then the page",
       "choose Page | Move an Icon to Page...\nwait 0.1\n" + Pick(2) + Pick(3),
       {"One: xterm@40,40", "Two: mc@300,300", "Three: vi@100,100"},
       3,
       1},
      {"the keys: Ctrl+PgDn moves the framed icon on, and it stays framed",
       "key Tab\nkey Tab\nkey Ctrl+PgDn\n",
       {"One: xterm@40,40", "Two: vi@100,100 mc@300,300", "Three:"},
       2,
       1},
      // Over the flip button the icon keeps below the menu bar: held 5 pixels in, it is 10
      // pixels below the pointer once there.
      {"a drag held on the right flip button, let go on the next page",
       DragOntoRightFlip() + "move 405 205\nrelease right\n",
       {"One: xterm@40,40", "Two: vi@400,215 mc@300,300", "Three:"},
       2,
       0},
      {"a drag held at the right edge, over two pages",
       "move 125 45\npress right\nmove 400 100\nmove 639 200\nwait 0.6\nwait 0.9\n"
       "move 305 305\nrelease right\n",
       {"One: xterm@40,40", "Two: mc@300,300",
        "Three: vi@" + std::to_string(305 - vi_width) + ",300"},
       3,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    MakeDesk(kBook, 1);
    fs::remove(scratch_.path() / kUndoIndexFile);
    NewSession();
    Start();
    Drive(c.script + kSettle);
    EXPECT_EQ(Pages(), c.pages);
    EXPECT_EQ(session().desk.page.CurrentPage, c.shown);
    EXPECT_EQ(FocusedIcon(session().desk), c.framed);
    // Every field but the place is the icon's own still.
    const std::string fields = "vi\r\nC:\\tmp\r\nx\r\n]\r\n";
    EXPECT_NE(BookText().find(fields), std::string::npos);
    EXPECT_EQ(JournalLabels().undo, "Move an Icon to Page");
    Drive(std::string("key Ctrl+Z\nwait 0.1\n") + kClickOkay + kSettle);
    EXPECT_EQ(BookText(), kBook);
    EXPECT_EQ(JournalLabels().undo, "") << "the move was written in one step";
  }
}

// Carried over and brought back to its own page, the icon is an ordinary drag: nothing is
// written until the page is saved, as a drag's place always was.
TEST_F(IconMovesTest, ADragCarriedBackToItsOwnPageIsADragThere) {
  MakeDesk(kBook, 1);
  Start();
  Drive(DragOntoRightFlip() + DragOntoLeftFlip() + "move 255 305\nrelease right\n" + kSettle);
  EXPECT_EQ(session().desk.page.CurrentPage, 1);
  EXPECT_EQ(BookText(), kBook);
  Drive("key PgDn\n" + std::string(kSettle));
  EXPECT_EQ(Pages(),
            (std::vector<std::string>{"One: vi@250,315 xterm@40,40", "Two: mc@300,300", "Three:"}));
}

// Nowhere to go: the keys at the last page and a drag on the last page's right edge move
// nothing, and without an icon framed Ctrl+PgDn turns the page as PgDn does.
TEST_F(IconMovesTest, NoPageThatWayMovesNothing) {
  MakeDesk(kBook, 3);
  Start();
  Drive("key Ctrl+PgUp\nwait 0.1\n");
  EXPECT_EQ(session().desk.page.CurrentPage, 2);
  Drive("key Tab\nkey Ctrl+PgDn\nwait 0.1\nkey Ctrl+PgDn\nwait 0.1\nkey Ctrl+PgDn\nwait 0.1\n");
  EXPECT_EQ(session().desk.page.CurrentPage, 3);
  EXPECT_EQ(Pages(),
            (std::vector<std::string>{"One: xterm@40,40 vi@120,40", "Two:", "Three: mc@100,100"}));
  const int mc_width = session().desk.page.IconRect[1].width;
  Drive("move 105 105\npress right\nmove 639 200\nwait 2\nmove 405 205\nrelease right\n" +
        std::string(kSettle));
  EXPECT_EQ(session().desk.page.CurrentPage, 3);
  EXPECT_EQ(session().desk.page.IconRect[1].x, 405 - mc_width);
}

// The other side inserted a page at the front and added an icon to the page the icon goes to:
// the move finds both pages by their titles and keeps what the other side wrote.
TEST_F(IconMovesTest, ABookChangedMeanwhileKeepsTheOtherSidesChanges) {
  const std::string theirs =
      Page("New") +
      Page("One",
           Icon("terminal.pic", 40, 40, "xterm") + Icon("editor.pic", 120, 40, "vi", "x\r\n")) +
      Page("Two", Icon("web.pic", 5, 5, "theirs") + Icon("files.pic", 300, 300, "mc")) +
      Page("Three");
  MakeDesk(kBook, 1);
  Start();
  const struct {
    const char* way;
    std::string script;
    double change_at_ms;
    std::string landed;
  } cases[] = {
      {"the keys", "key Tab\nkey Tab\nwait 0.5\nkey Ctrl+PgDn\n", 300, "vi@100,100"},
      {"a drag, changed while it is carried",
       DragOntoRightFlip() + "wait 0.3\nmove 105 115\nrelease right\n", 900, "vi@100,125"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    MakeDesk(kBook, 1);
    NewSession();
    Start();
    DriveChangedMeanwhile(c.script + kSettle, c.change_at_ms, theirs);
    EXPECT_EQ(Pages(),
              (std::vector<std::string>{"New:", "One: xterm@40,40",
                                        "Two: " + c.landed + " theirs@5,5 mc@300,300", "Three:"}));
    EXPECT_EQ(session().desk.page.PageTitle, "Two");
    EXPECT_EQ(session().desk.page.CurrentPage, 3);
  }
}

}  // namespace
}  // namespace iconbook
