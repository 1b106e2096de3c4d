// The one action table: the sample menu names only its actions and is kept for the desks of the
// next version, every key it binds is named in the help, keys are exact chords, the menus and
// the keys run the same action, and an item that names no action closes its menu and is told
// once.

#include "commands/action_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "base/text.h"
#include "base/text_decoding.h"
#include "desk/pull_down.h"
#include "tests/desk_fixture.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

// A key as the help box names it: "wheel down", "PgDn", "Ctrl+Shift+Z".
std::string HelpName(KeyPress key) {
  if (key.Is(Key::WheelUp)) return "wheel up";
  if (key.Is(Key::WheelDown)) return "wheel down";
  std::string name;
  if ((key.modifiers() & kCtrl) != 0) name += "Ctrl+";
  if ((key.modifiers() & kShift) != 0) name += "Shift+";
  if ((key.modifiers() & kAlt) != 0) name += "Alt+";
  for (const auto& entry : kKeyNames)
    if (entry.key.SameChord(key.Bare())) return name + std::string(entry.name);
  std::string character;
  AppendUtf8(character, key.Bare().typed().value_or(U'?'));
  return name + ToUpper(character);
}

class ActionTableTest : public DeskTest {
 protected:
  // The rows of the notice a message box shows about the middle of the screen.
  std::string MiddleRows(const std::string& shot) const {
    const IndexedImage image = ReadShot(scratch_.path() / shot);
    std::string text;
    for (int row = 13; row <= 17; ++row) text += ShownRow(image, row);
    return text;
  }
};

// What the sample menu offers, read as the launcher reads it, is all in the table; and the sample
// as it stands is kept with the earlier ones, so that when it changes, the desks made with it
// still get the new one.
TEST_F(ActionTableTest, TheSampleMenuNamesActionsAndIsKeptForTheNextVersion) {
  MakeDesk();
  Start();
  int items = 0;
  for (int m = 1; m <= session().desk.MenuCount; ++m)
    for (int j = 1; j <= session().desk.MenuItemCount[static_cast<std::size_t>(m)]; ++j) {
      const std::string& item =
          session().desk.MenuText[static_cast<std::size_t>(m)][static_cast<std::size_t>(j)];
      EXPECT_NE(FindAction(item), nullptr) << "the sample menu's \"" << item << "\"";
      ++items;
    }
  EXPECT_GT(items, 0);

  const std::string sample = ReadFile(fs::path(ICONBOOK_SOURCE_DIR) / "assets/desk/jot.mnu");
  std::set<std::string> kept;
  for (const auto& entry : fs::directory_iterator(fs::path(ICONBOOK_SOURCE_DIR) / "assets/menus"))
    EXPECT_TRUE(kept.insert(ReadFile(entry.path())).second) << entry.path() << " is kept twice";
  EXPECT_TRUE(kept.contains(sample))
      << "copy assets/desk/jot.mnu into assets/menus/ as the next jot-N.mnu: the migration "
         "brings desks with an earlier sample menu up to date by the menus kept there";
}

// Names and keys are each one action's, and the help box names every key the table binds, in the
// action's own row or the row before it that speaks for it ("Home, End").
TEST(ActionRowsTest, NamesAndKeysAreOneActionsAndTheHelpNamesEveryKey) {
  std::set<std::string> names;
  std::vector<std::string> bound;
  std::string help_row;
  for (const Action& action : Actions()) {
    EXPECT_TRUE(names.insert(std::string(action.name)).second) << action.name;
    if (!action.help_keys.empty())
      help_row = std::string(action.help_keys) + " " + std::string(action.help);
    for (const KeyPress& key : action.keys) {
      if (key.empty()) continue;
      const std::string name = HelpName(key);
      EXPECT_EQ(ActionOfKey(key), &action) << name << " is bound twice";
      EXPECT_NE(help_row.find(name), std::string::npos)
          << action.name << ": the help does not name " << name;
      bound.push_back(name);
    }
  }
  EXPECT_FALSE(bound.empty());
}

// A chord is matched whole: Ctrl+Z is not Ctrl+Shift+Z nor z typed. A named key with modifiers no
// row binds acts as the key alone, as it always has.
TEST(ActionRowsTest, KeysAreExactChordsAndNamedKeysKeepTheirActionUnderModifiers) {
  const struct {
    KeyPress key;
    const char* action;  // nullptr: none
  } rows[] = {
      {KeyPress::Typed(U'z').With(kCtrl), "Undo"},
      {KeyPress::Typed(U'z').With(kCtrl | kShift), "Redo"},
      {KeyPress::Typed(U'y').With(kCtrl), "Redo"},
      {KeyPress::Typed(U'z').With(kCtrl | kAlt), nullptr},
      {KeyPress::Typed(U'z'), nullptr},
      {KeyPress::Typed(U'Z').With(kShift), nullptr},
      {KeyPress::Named(Key::PgDn), "Next Page"},
      {KeyPress::Named(Key::PgDn).With(kShift), "Next Page"},
      {KeyPress::Named(Key::Left).With(kCtrl | kAlt), "Previous Page"},
      {KeyPress::Named(Key::Home).With(kCtrl), "First Page"},
      {KeyPress::Named(Key::F1).Repeated(), "Help"},
      {KeyPress::Named(Key::Tab), nullptr},
      {KeyPress::Named(Key::F10), nullptr},
  };
  for (const auto& row : rows) {
    const Action* action = ActionOfKey(row.key);
    EXPECT_EQ(action ? std::string(action->name) : "(none)", row.action ? row.action : "(none)")
        << HelpName(row.key);
  }
}

// The page turns of the keys are commands too: a menu naming them turns as the keys do, saving
// the page first (a drag of the icon to 200, 150 before the turn reaches the book).
TEST_F(ActionTableTest, AMenuRunsThePageTurnsTheKeysRun) {
  const auto page = [](const std::string& title) {
    return title + "\r\n{\r\nmusic.pic\r\n[\r\n100\r\n100\r\n" + title +
           "\r\nC:\\tmp\r\n]\r\n}\r\n";
  };
  const struct {
    const char* item;
    int from, to;
  } rows[] = {{"Next Page", 1, 2},     {"Next Page", 3, 3},  {"Previous Page", 2, 1},
              {"Previous Page", 1, 1}, {"First Page", 3, 1}, {"Last Page", 1, 3}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.item) + " on page " + std::to_string(row.from));
    NewSession();
    MakeDesk(page("P1") + page("P2") + page("P3"), row.from);
    WriteFile(scratch_.path() / "jot.mnu",
              "1\r\nGo\r\n4\r\nNext Page\r\nPrevious Page\r\nFirst Page\r\nLast Page\r\n");
    Start();
    Drive("move 110 110\npress right\nmove 210 160\nrelease right\nwait 0.3\nchoose Go | " +
          std::string(row.item) + "\nwait 0.1\n");
    EXPECT_EQ(session().desk.page.CurrentPage, row.to);
    EXPECT_EQ(session().desk.page.PageTitle, "P" + std::to_string(row.to));
    EXPECT_NE(ReadFile(scratch_.path() / "book.dat").find("music.pic\r\n[\r\n 200 \r\n 150 \r\n"),
              std::string::npos);
  }
}

// An item that names no action, chosen by a press or by Enter, closes its pull-down; the first
// of a start is told in a notice naming it, the later ones are not. A press below the last item
// is no item: the pull-down stays and nothing is told.
TEST_F(ActionTableTest, AnItemThatNamesNoActionClosesItsMenuAndIsToldOnce) {
  const std::string menu = "1\r\nFile\r\n3\r\nRun...\r\nFrobnicate\r\nExit\r\n";
  const struct {
    const char* what;
    const char* choose;
  } ways[] = {{"a press", "choose File | Frobnicate\n"},
              {"Enter", "key F10\nkey Down\nkey Enter\n"}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    NewSession();
    MakeDesk();
    WriteFile(scratch_.path() / "jot.mnu", menu);
    Start();
    const ScreenPixels desk = session().console.screen.pixels;
    Drive("click 20 8\nwait 0.1\nclick 20 65\nwait 0.1\n");
    EXPECT_EQ(session().desk.OpenMenu, 1) << "a press below the last item";
    Drive("key Esc\nwait 0.1\n");
    ASSERT_EQ(session().desk.OpenMenu, 0);

    Drive(std::string(way.choose) + "wait 0.1\nshot told.png\nkey Enter\nwait 0.1\n");
    EXPECT_NE(MiddleRows("told.png").find("jot.mnu names a command this launcher does not know:"),
              std::string::npos)
        << MiddleRows("told.png");
    EXPECT_NE(MiddleRows("told.png").find("\"Frobnicate\""), std::string::npos);
    EXPECT_EQ(session().desk.OpenMenu, 0);
    EXPECT_TRUE(SamePixels(session().console.screen.pixels, desk));

    Drive(std::string(way.choose) + "wait 0.1\n");
    EXPECT_EQ(session().desk.OpenMenu, 0);
    EXPECT_FALSE(PullDownOnScreen(session().desk));
    EXPECT_TRUE(SamePixels(session().console.screen.pixels, desk)) << "told a second time";
  }
}

}  // namespace
}  // namespace iconbook
