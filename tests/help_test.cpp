// The help: F1 on the desk, F1 in a menu and the File menu's "Help" show the keys' table in a
// box, which Enter, Esc or its okay button close, leaving the desk as it was; the README's
// table of keys holds the same rows.

#include "commands/help.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/desk_fixture.h"

namespace iconbook {
namespace {

class HelpTest : public DeskTest {
 protected:
  // The text of `count` cells of a row from a column on, without the blanks after it.
  static std::string ShownText(const IndexedImage& shot, int row, int column, int count) {
    GlyphReading how;
    how.any_ink = true;
    std::string text = CellsText(PixelsOf(shot), row, column, column + count - 1, how);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
};

TEST_F(HelpTest, TheKeysShowInABoxThatClosesLeavingTheDesk) {
  const std::vector<std::string> lines = HelpLines();
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, static_cast<int>(line.size()));
  // The lines start at the column that centres the widest on the screen.
  const int column = 40 - widest / 2;
  MakeDesk();
  Start();
  const ScreenPixels desk = session().console.screen.pixels;
  ASSERT_TRUE(
      Drive("key F1\nwait 0.1\nshot first.png\nkey Esc\nwait 0.1\nchoose File | Exit\n"
            "key Enter\nwait 0.1\n"));
  // The okay button stands centred above the box's lowest row.
  const IndexedImage first = ReadShot(scratch_.path() / "first.png");
  int bottom = kScreenHeight - 1;
  while (bottom > 0 && first.At(320, bottom) != 15) --bottom;
  const std::string click_okay = "click 320 " + std::to_string(bottom - 20) + "\n";

  const char* opens[] = {"key F1\n", "choose File | Help\n", "key F10\nkey F1\n"};
  const std::string closes[] = {"key Enter\n", "key Esc\n", click_okay};
  for (const char* open : opens)
    for (const std::string& close : closes) {
      SCOPED_TRACE(open + close);
      NewSession();
      MakeDesk();
      Start();
      EXPECT_FALSE(Drive(open + std::string("wait 0.1\nshot help.png\n") + close +
                         "wait 0.1\nshot after.png\n"));
      const IndexedImage help = ReadShot(scratch_.path() / "help.png");
      int row = 1;
      while (row < kTextRows && ShownText(help, row, column, widest) != lines[0]) ++row;
      std::vector<std::string> shown;
      for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        shown.push_back(ShownText(help, row + i, column, widest));
      EXPECT_EQ(shown, lines);
      const IndexedImage after = ReadShot(scratch_.path() / "after.png");
      EXPECT_TRUE(SamePixels(session().console.screen.pixels, desk));
      EXPECT_TRUE(std::equal(after.pixels.begin(), after.pixels.end(), desk.begin()));
    }
}

// Where users read about the keys, the README's table holds every row of the help, in order.
TEST(HelpRowsTest, TheReadmeTableHoldsEveryRow) {
  const std::string readme = ReadFile(std::string(ICONBOOK_SOURCE_DIR) + "/README.md");
  std::size_t from = 0;
  for (const HelpRow& row : HelpRows()) {
    const std::string line = "| " + std::string(row.where) + " | " + std::string(row.keys) + " | " +
                             std::string(row.action) + " |";
    const std::size_t at = readme.find(line, from);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) from = at;
  }
}

}  // namespace
}  // namespace iconbook
