// A kiosk desk (a line "kiosk" in its iconbook.conf, or the variable `iconbook --kiosk` sets)
// refuses every edit: its menus keep only launching, turning pages and the help, the keys of the
// other actions do nothing, a drag, a dropped file and a sync tool's copy change nothing, so
// book.dat is never written; it launches, turns, finds and helps as ever, and ends by its chord.

#include "app/kiosk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>

#include "app/session.h"
#include "commands/action_table.h"
#include "commands/help.h"
#include "runner/desk_settings.h"
#include "tests/book_commands_fixture.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

const std::string kBook =
    "One\r\n{\r\nterminal.pic\r\n[\r\n 100 \r\n 100 \r\nxterm\r\nC:\\tmp\r\n]\r\n}\r\n"
    "Two\r\n{\r\neditor.pic\r\n[\r\n 200 \r\n 100 \r\nvi\r\nC:\\tmp\r\n]\r\n}\r\n";

// What book.dat is on the disk: its bytes, inode and modification time.
struct BookOnDisk {
  std::string bytes;
  ino_t inode;
  long long modified_ns;
  bool operator==(const BookOnDisk&) const = default;
};

class KioskTest : public BookCommandsTest {
 protected:
  void MakeKiosk(const std::string& settings = "# for the children\r\nkiosk\r\n") {
    MakeDesk(kBook, 1);
    WriteFile(scratch_.path() / "iconbook.conf", settings);
  }
  BookOnDisk Book() const {
    struct stat st {};
    stat((scratch_.path() / "book.dat").c_str(), &st);
    return {BookText(), st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
  }
  std::set<std::string> MenuItems() const {
    std::set<std::string> items;
    const Desk& desk = session().desk;
    for (int m = 1; m <= desk.MenuCount; ++m)
      for (int j = 1; j <= desk.MenuItemCount[static_cast<std::size_t>(m)]; ++j)
        items.insert(desk.MenuText[static_cast<std::size_t>(m)][static_cast<std::size_t>(j)]);
    return items;
  }
};

TEST_F(KioskTest, EveryEditIsRefusedAndTheBookIsNeverWritten) {
  MakeKiosk();
  // A sync tool's copy beside the book: its pages would be offered, and written, elsewhere.
  WriteFile(scratch_.path() / "book.sync-conflict-20240101-000000-ABCDEFG.dat",
            kBook + "Theirs\r\n{\r\n}\r\n");
  const BookOnDisk before = Book();
  Start();
  ASSERT_TRUE(session().desk.kiosk);
  // The sample's menus keep their page turns and the help: "File" with Help, "Page" with Turn
  // to Page..., and no Icon menu.
  EXPECT_EQ(MenuItems(), (std::set<std::string>{"Help", "Turn to Page..."}));
  EXPECT_EQ(session().desk.MenuCount, 2);
  // The keys of every action a kiosk does not offer (undo, redo, moving an icon), each tried
  // with an icon framed.
  const char* refused[] = {"Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y", "Ctrl+PgDn", "Ctrl+PgUp"};
  int bound = 0;
  for (const Action& action : Actions())
    for (const KeyPress& key : action.keys) bound += !key.empty() && !action.in_kiosk ? 1 : 0;
  EXPECT_EQ(bound, static_cast<int>(std::size(refused))) << "a new key of an edit: try it here";
  std::string keys = "key Tab\n";
  for (const char* key : refused) keys += "key " + std::string(key) + "\nwait 0.1\n";
  EXPECT_FALSE(Drive(keys + kSettle));
  EXPECT_EQ(session().desk.page.CurrentPage, 1);
  // A drag with the right button, and a file dropped onto the window.
  EXPECT_FALSE(Drive("move 110 110\npress right\nmove 300 300\nrelease right\nwait 0.1\n"));
  EXPECT_EQ(session().desk.page.IconRect[1].x, 100);
  WriteFile(scratch_.path() / "dropped.sh", "#!/bin/sh\n");
  backend_.QueueDrop({(scratch_.path() / "dropped.sh").string(), 300, 300});
  EXPECT_FALSE(Drive("wait 0.2\nkey Enter\nwait 0.2\n"));
  EXPECT_EQ(session().desk.page.IconCount, 1);
  // Turning pages, finding, the help and Turn to Page... work as ever, and save nothing.
  EXPECT_FALSE(
      Drive("key PgDn\nwait 0.1\nkey Home\nwait 0.1\ntype vi\nwait 0.1\nkey Esc\n"
            "key F1\nwait 0.1\nkey Esc\nwait 0.1\nchoose Page | Turn to Page...\n"
            "wait 0.1\n" +
            Pick(2) + kSettle));
  EXPECT_EQ(session().desk.page.CurrentPage, 2);
  EXPECT_TRUE(fs::exists(scratch_.path() / "book.sync-conflict-20240101-000000-ABCDEFG.dat"));
  EXPECT_EQ(Book(), before);
  // The chord ends it with the farewell, unasked; the page is noted, the book not written.
  EXPECT_TRUE(Drive("key Ctrl+Alt+End\nwait 0.1\n"));
  Shutdown(session());
  EXPECT_EQ(ReadFile(scratch_.path() / "execute.bat"), "@echo Have a Nice Day!\r\n");
  EXPECT_EQ(Book(), before);
}

TEST_F(KioskTest, ItLaunchesAsEverAndItsHelpNamesOnlyWhatItOffers) {
  MakeKiosk();
  Start();
  EXPECT_TRUE(Drive("dclick 110 110\nwait 0.1\n"));
  EXPECT_NE(ReadFile(scratch_.path() / "execute.bat").find("xterm"), std::string::npos);
  const std::vector<std::string> help = HelpLines(true);
  std::string text;
  for (const std::string& line : help) text += line + "\n";
  EXPECT_NE(text.find("PgDn, Right, wheel down"), std::string::npos);
  EXPECT_EQ(text.find("Ctrl+Z"), std::string::npos);
  EXPECT_EQ(text.find("Ctrl+PgDn"), std::string::npos);
  EXPECT_EQ(text.find("F11"), std::string::npos);
  EXPECT_LT(help.size(), HelpLines().size());
}

// The ways a desk becomes one: its file's line, and the variable; any other line of the file is
// told, and the desk is no kiosk by it.
TEST_F(KioskTest, TheDesksLineOrTheVariableMakesAKioskAndOtherLinesAreTold) {
  const struct {
    const char* settings;
    bool variable;
    bool kiosk;
    std::vector<std::string> problems;
  } cases[] = {
      {"kiosk\r\n", false, true, {}},
      {"  kiosk  \n# note\n\n", false, true, {}},
      {"", true, true, {}},
      {"kiosc\n",
       false,
       false,
       {"iconbook.conf line 1 is no setting of this launcher: \"kiosc\"."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    MakeKiosk(c.settings);
    if (c.variable) setenv(kKioskVariable, "1", 1);
    EXPECT_EQ(ReadDeskSettings().problems, c.problems);
    EXPECT_EQ(KioskAsked(), c.kiosk);
    NewSession();
    if (c.problems.empty()) {
      Start();
    } else {
      // Told at the start, in a notice the user closes.
      player_ = std::make_unique<ScriptPlayer>(
          "t", ParseScript("t", "wait 0.1\nshot start.png\nkey Enter\nwait 0.1\n"),
          DeskMenuLocator(session().desk));
      backend_.set_driver([this](HeadlessBackend& b) { (*player_)(b); });
      Start();
      backend_.set_driver(nullptr);
      const IndexedImage shot = ReadShot(scratch_.path() / "start.png");
      std::string shown;
      for (int row = 13; row <= 17; ++row) shown += ShownRow(shot, row);
      EXPECT_NE(shown.find("is no setting"), std::string::npos) << shown;
    }
    EXPECT_EQ(session().desk.kiosk, c.kiosk);
    unsetenv(kKioskVariable);
  }
}

}  // namespace
}  // namespace iconbook
