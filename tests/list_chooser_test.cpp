// The list chooser: scrolling, presses on the rows and the buttons, double clicks, held
// scroll buttons, an empty list, long entries and the screen put back.

#include "dialogs/list_chooser.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "app/session.h"
#include "base/text_decoding.h"
#include "input/pointer.h"
#include "platform/headless/script.h"
#include "tests/test_support.h"
#include "tests/unifont_reference.h"
#include "video/screen.h"

namespace iconbook {
namespace {

using Pixels = decltype(Framebuffer::pixels);

constexpr char kRightArrow = '\x1A';
constexpr char kLeftArrow = '\x1B';
constexpr char kCutMark = '\xAF';

int At(const Pixels& p, int x, int y) {
  return p[static_cast<std::size_t>(y * kScreenWidth + x)];
}

// The character whose glyph fills a text cell exactly, '?' when none does.
char CellChar(const Pixels& p, int row, int column) {
  GlyphReading how;
  how.extra = {kRightArrow, kLeftArrow, kCutMark};
  return CellCharacter(PixelsOf(p), row, column, how);
}

// Columns 35 to 48 of a list row: the cells inside the frame that entries use.
std::string RowText(const Pixels& p, int row) {
  std::string text;
  for (int column = 35; column <= 48; ++column) text += CellChar(p, row, column);
  return text;
}

// The row carrying both marks, 0 when none does.
int MarkedRow(const Pixels& p) {
  int marked = 0;
  for (int row = 8; row <= 17; ++row)
    if (CellChar(p, row, 34) == kRightArrow && CellChar(p, row, 47) == kLeftArrow) {
      if (marked != 0) return -1;
      marked = row;
    }
  return marked;
}

std::string Name(int i) {
  return std::string("item ") + (i < 10 ? "0" : "") + std::to_string(i);
}

std::string Padded(const std::string& s) {
  return s + std::string(14 - s.size(), ' ');
}

class ListChooserTest : public HeadlessTest {
 protected:
  ListChooserTest() {
    CopyDeskFiles(scratch_.path(),
                  {"up.pic", "down.pic", "pgup.pic", "pgdown.pic", "okay.pic", "cancel.pic"});
    TogglePointer(session().console.input);  // the chooser is entered with the pointer shown
  }

  void Entries(const std::vector<std::string>& entries) {
    std::string text;
    for (const auto& e : entries) text += e + "\r\n";
    WriteFile("junk", text);
  }
  void Numbered(int count) {
    std::vector<std::string> entries;
    for (int i = 1; i <= count; ++i) entries.push_back(Name(i));
    Entries(entries);
  }

  // Runs the chooser under a script; last_ keeps the screen as the chooser last polled.
  std::string Choose(const std::string& script) {
    ScriptPlayer player("t", ParseScript("t", script), MenuLocator{});
    std::uint64_t copied = 0;
    backend_.set_driver([&](HeadlessBackend& b) {
      if (!last_ || session().console.screen.generation != copied) {
        last_ = session().console.screen.pixels;
        copied = session().console.screen.generation;
      }
      player(b);
    });
    struct Detach {
      HeadlessBackend& b;
      ~Detach() { b.set_driver(nullptr); }
    } detach{backend_};
    const ListChoice choice = ChooseEntry(session().console, "junk");
    chosen_number_ = choice.number;
    return choice.entry;
  }
  // The number of the entry the last Choose chose, 0 when it was cancelled.
  int ChosenEntryNumber() const { return chosen_number_; }

  std::optional<Pixels> last_;
  int chosen_number_ = -1;
};

struct ChooseCase {
  const char* name;
  int count;
  std::string script;
  int chosen;  // the entry returned, 0 for ""
  int top;     // the window as the chooser last polled
  int selected;
};

void PrintTo(const ChooseCase& c, std::ostream* out) {
  *out << c.name;
}

class ListChooserCases : public ListChooserTest,
                         public ::testing::WithParamInterface<ChooseCase> {};

TEST_P(ListChooserCases, ResultNumberAndWindow) {
  const ChooseCase& c = GetParam();
  Numbered(c.count);
  EXPECT_EQ(Choose(c.script), c.chosen == 0 ? "" : Name(c.chosen));
  EXPECT_EQ(ChosenEntryNumber(), c.chosen);
  ASSERT_TRUE(last_);
  EXPECT_EQ(RowText(*last_, 8).substr(0, 7), Name(c.top));
  EXPECT_EQ(MarkedRow(*last_), 8 + c.selected - c.top);
}

std::string Repeat(const std::string& line, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += line + "\n";
  return s;
}

const std::string kEleventh = Repeat("key Down", 10);  // Down ten times: Selected 11
const std::string kTwelfth = Repeat("key Down", 11);   // Selected 12, Top 3

// Rows start at y = 112, 16 pixels each; the Down button's picture covers (326, 87) to
// (347, 104), OK's (263, 289) to (316, 312), cancel's (323, 289) to (376, 312).
INSTANTIATE_TEST_SUITE_P(
    Scrolling, ListChooserCases,
    ::testing::Values(
        ChooseCase{"PageDownOnce", 25, "key PgDn\nkey Enter", 11, 2, 11},
        ChooseCase{"PageDownTwice", 25, Repeat("key PgDn", 2) + "key Enter", 21, 12, 21},
        ChooseCase{"PageDownToTheEnd", 25, Repeat("key PgDn", 3) + "key Enter", 25, 16, 25},
        ChooseCase{"PageDownAtTheEnd", 25, Repeat("key PgDn", 4) + "key Enter", 25, 16, 25},
        ChooseCase{"PageUpOnce", 25, Repeat("key PgDn", 3) + "key PgUp\nkey Enter", 15, 15, 15},
        ChooseCase{"PageUpTwice", 25, Repeat("key PgDn", 3) + Repeat("key PgUp", 2) + "key Enter",
                   5, 5, 5},
        ChooseCase{"PageUpToTheStart", 25,
                   Repeat("key PgDn", 3) + Repeat("key PgUp", 3) + "key Enter", 1, 1, 1},
        ChooseCase{"UpAtTheStart", 25, "key Up\nkey Enter", 1, 1, 1},
        ChooseCase{"DownAtTheEnd", 3, Repeat("key Down", 3) + "key Enter", 3, 1, 3},
        ChooseCase{"TwelveShowThreeToTwelve", 12, kTwelfth + "key Enter", 12, 3, 12},
        ChooseCase{"UpKeepsTheWindow", 12, kTwelfth + "key Up\nkey Enter", 11, 3, 11},
        ChooseCase{"TenNeverScroll", 10, Repeat("key Down", 9) + "key PgDn\nkey Enter", 10, 1, 10}),
    [](const auto& p) { return std::string(p.param.name); });

// A notch of the wheel moves the selection as Up and Down do, scrolling the window with it.
INSTANTIATE_TEST_SUITE_P(
    Wheel, ListChooserCases,
    ::testing::Values(
        ChooseCase{"DownThreeNotches", 25, Repeat("wheel down", 3) + "key Enter", 4, 1, 4},
        ChooseCase{"DownPastTheWindow", 25, Repeat("wheel down", 12) + "key Enter", 13, 4, 13},
        ChooseCase{"DownAtTheEnd", 3, Repeat("wheel down", 5) + "key Enter", 3, 1, 3},
        ChooseCase{"UpKeepsTheWindow", 25,
                   Repeat("wheel down", 12) + Repeat("wheel up", 2) + "key Enter", 11, 4, 11},
        ChooseCase{"UpAtTheStart", 25, "wheel up\nkey Enter", 1, 1, 1}),
    [](const auto& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Rows, ListChooserCases,
    ::testing::Values(
        ChooseCase{"OffsetOneWithTopThree", 13, kTwelfth + "click 300 130\nkey Enter", 4, 3, 4},
        ChooseCase{"OffsetTenScrollsIntoView", 13, kTwelfth + "click 300 280\nkey Enter", 13, 4,
                   13},
        ChooseCase{"OffsetTenPastTheEnd", 12, kTwelfth + "click 300 280\nkey Enter", 12, 3, 12},
        ChooseCase{"BandTopEdge", 25, "key Down\nclick 300 112\nkey Enter", 1, 1, 1},
        // Eleven entries: a press held on the row below the window stops at the last one.
        ChooseCase{"BandBottomEdge", 11, "click 300 287\nkey Enter", 11, 2, 11},
        ChooseCase{"AboveTheBand", 25, "key Down\nclick 300 111\nkey Enter", 2, 1, 2},
        ChooseCase{"BelowTheBand", 25, "key Down\nclick 300 288\nkey Enter", 2, 1, 2},
        ChooseCase{"FarLeftOfTheBox", 25, "click 10 200\nkey Enter", 6, 1, 6},
        ChooseCase{"BelowTheLastEntry", 5, "key Down\nclick 300 200\nkey Enter", 2, 1, 2}),
    [](const auto& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Clicks, ListChooserCases,
    ::testing::Values(
        ChooseCase{"DoubleClickAccepts", 25, "dclick 300 130\nwait 0.1\nkey Esc", 2, 1, 2},
        ChooseCase{"SecondPressOnAnotherEntryOnlyMoves", 25,
                   "click 300 130\nclick 300 146\nwait 0.1\nkey Esc", 0, 1, 3},
        ChooseCase{"SlowSecondPressStartsAnew", 25,
                   "click 300 130\nwait 0.3\nclick 300 130\nwait 0.1\nkey Esc", 0, 1, 2},
        ChooseCase{"HeldButtonNeverAccepts", 25,
                   "move 300 130\npress left\nwait 1\nrelease left\nwait 0.3\nkey Esc", 0, 1, 2},
        // Held 0.52 s, the click restarted at about 0.44 s: the next press is quick enough.
        ChooseCase{
            "PressSoonAfterARestartAccepts", 25,
            "move 300 130\npress left\nwait 0.5\nrelease left\npress left\nwait 0.1\nkey Esc", 2, 1,
            2},
        ChooseCase{"DoubleClickAcrossMidnight", 25,
                   "clock 23:59:59\nwait 0.95\ndclick 300 130\nwait 0.1\nkey Esc", 2, 1, 2},
        ChooseCase{"SlowPressAfterMidnightStartsAnew", 25,
                   "clock 23:59:59\nwait 0.9\nclick 300 130\nwait 1\nclick 300 130\nwait 0.1\n"
                   "key Esc",
                   0, 1, 2},
        ChooseCase{"RightButtonOnARow", 25, "rclick 300 130\nkey Enter", 1, 1, 1},
        ChooseCase{"RightDoubleClick", 25,
                   "move 300 130\npress right\nrelease right\npress right\nrelease right\nkey Esc",
                   0, 1, 1},
        ChooseCase{"BothButtonsOnARow", 25,
                   "move 300 130\npress right\npress left\nrelease left\nrelease right\nkey Enter",
                   1, 1, 1},
        ChooseCase{"RightButtonOnDown", 25, "rclick 337 96\nkey Enter", 1, 1, 1},
        ChooseCase{"RightButtonOnOkay", 25, "rclick 290 301\nwait 0.05\nkey Esc", 0, 1, 1}),
    [](const auto& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Buttons, ListChooserCases,
    ::testing::Values(
        ChooseCase{"Okay", 25, "key Down\nclick 290 301\nwait 0.1\nkey Esc", 2, 1, 2},
        ChooseCase{"Cancel", 25, "key Down\nclick 350 301\nwait 0.1\nkey Enter", 0, 1, 2},
        ChooseCase{"DownClickActsOnce", 25, "click 337 96\nkey Enter", 2, 1, 2},
        ChooseCase{"DownTwiceThenUp", 25, "click 337 96\nclick 337 96\nclick 303 96\nkey Enter", 2,
                   1, 2},
        ChooseCase{"PageDownThenPageUp", 25, "click 364 96\nclick 276 96\nkey Enter", 1, 1, 1},
        ChooseCase{"PageDownButton", 25, "click 364 96\nkey Enter", 11, 2, 11},
        ChooseCase{"DownLeftEdge", 25, "click 326 96\nkey Enter", 1, 1, 1},
        ChooseCase{"DownInsideLeft", 25, "click 327 96\nkey Enter", 2, 1, 2},
        ChooseCase{"DownInsideRight", 25, "click 347 96\nkey Enter", 2, 1, 2},
        ChooseCase{"DownLeftPlusWidth", 25, "click 348 96\nkey Enter", 1, 1, 1},
        ChooseCase{"DownTopEdge", 25, "click 337 87\nkey Enter", 1, 1, 1},
        ChooseCase{"DownInsideTop", 25, "click 337 88\nkey Enter", 2, 1, 2},
        ChooseCase{"DownInsideBottom", 25, "click 337 104\nkey Enter", 2, 1, 2},
        ChooseCase{"DownTopPlusHeight", 25, "click 337 105\nkey Enter", 1, 1, 1},
        ChooseCase{"OkayLeftEdge", 25, "click 263 301\nwait 0.05\nkey Esc", 0, 1, 1},
        ChooseCase{"OkayInsideLeft", 25, "click 264 301\nwait 0.05\nkey Esc", 1, 1, 1},
        ChooseCase{"OkayLeftPlusWidth", 25, "click 317 301\nwait 0.05\nkey Esc", 0, 1, 1},
        ChooseCase{"OkayTopPlusHeight", 25, "click 290 313\nwait 0.05\nkey Esc", 0, 1, 1}),
    [](const auto& p) { return std::string(p.param.name); });

struct HoldCase {
  const char* name;
  std::string script;
  int least, most;  // the entry reached
};

void PrintTo(const HoldCase& c, std::ostream* out) {
  *out << c.name;
}

class ListChooserHold : public ListChooserTest, public ::testing::WithParamInterface<HoldCase> {};

// A held scroll button acts at the press, again after 0.4 s, then ten times a second.
TEST_P(ListChooserHold, RepeatsAtAHumanPace) {
  Numbered(25);
  Choose(GetParam().script);
  EXPECT_GE(ChosenEntryNumber(), GetParam().least);
  EXPECT_LE(ChosenEntryNumber(), GetParam().most);
}

INSTANTIATE_TEST_SUITE_P(
    Down, ListChooserHold,
    ::testing::Values(
        HoldCase{"ShorterThanTheDelay",
                 "move 337 96\npress left\nwait 0.3\nrelease left\nkey Enter", 2, 2},
        HoldCase{"OneSecond", "move 337 96\npress left\nwait 1\nrelease left\nkey Enter", 7, 10},
        HoldCase{"TwoSeconds", "move 337 96\npress left\nwait 2\nrelease left\nkey Enter", 17, 21},
        HoldCase{"OneSecondAcrossMidnight",
                 "clock 23:59:59\nwait 0.5\nmove 337 96\npress left\nwait 1\nrelease left\n"
                 "key Enter",
                 7, 10},
        // The row below the window scrolls by one each step, at the same pace.
        HoldCase{"BelowTheWindowOneSecond",
                 "move 300 280\npress left\nwait 1\nrelease left\nkey Enter", 15, 19},
        HoldCase{"PageDownStopsAtTheEnd",
                 "move 364 96\npress left\nwait 1\nrelease left\nkey Enter", 25, 25}),
    [](const auto& p) { return std::string(p.param.name); });

// Thirty entries: Home and End jump to the ends; a typed character selects the next entry
// beginning with it, regardless of case, round the list, and the window scrolls to show it.
TEST_F(ListChooserTest, HomeEndAndATypedCharacterSelect) {
  const std::vector<std::string> entries = {
      "apple",     "Banana",    "cherry",  "date",     "Elder", "fig",    "grape",    "Apricot",
      "lemon",     "mango",     "nut",     "olive",    "pear",  "quince", "raisin",   "Sloe",
      "tomato",    "ugli",      "vanilla", "walnut",   "xigua", "yam",    "zucchini", "avocado",
      "blueberry", "Cranberry", "durian",  "eggplant", "kiwi",  "lime"};
  const struct {
    const char* script;
    int chosen, top;
  } rows[] = {
      {"key End\nkey Enter", 30, 21}, {"key End\nkey Home\nkey Enter", 1, 1},
      {"type a\nkey Enter", 8, 1},    {"type A\nkey Enter", 8, 1},
      {"type aa\nkey Enter", 24, 15}, {"type aaa\nkey Enter", 1, 1},
      {"type q\nkey Enter", 14, 5},   {"key End\ntype L\nkey Enter", 9, 9},
      {"type c\nkey Enter", 3, 1},    {"type cc\nkey Enter", 26, 17},
      {"type 9\nkey Enter", 1, 1},    {"key Down\ntype b\nkey Enter", 25, 16},
  };
  for (const auto& row : rows) {
    Entries(entries);
    last_.reset();
    EXPECT_EQ(Choose(row.script), entries[static_cast<std::size_t>(row.chosen - 1)]) << row.script;
    ASSERT_TRUE(last_);
    const std::string& top = entries[static_cast<std::size_t>(row.top - 1)];
    EXPECT_EQ(RowText(*last_, 8).substr(0, top.size()), top) << row.script;
    EXPECT_EQ(MarkedRow(*last_), 8 + row.chosen - row.top) << row.script;
  }
}

// An Esc typed where nothing read it (on the desk) does not cancel the next chooser.
TEST_F(ListChooserTest, KeysTypedBeforeItOpenedAreDropped) {
  Numbered(3);
  backend_.QueueKey(KeyPress::Named(Key::Esc));
  EXPECT_EQ(Choose("key Down\nkey Enter"), Name(2));
}

// The press that chose the command may still be down when the chooser opens, on one of its
// buttons or rows: it does nothing until it is let go.
TEST_F(ListChooserTest, APressAlreadyDownWhenItOpensIsIgnored) {
  Numbered(12);
  for (const auto& [x, y] : {std::pair{330, 295}, {300, 130}, {330, 93}}) {  // cancel, row, down
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    backend_.SetPointer(x, y);
    backend_.SetButtons(1);
    // The desk has seen the press, as when it chose the command.
    backend_.Advance(50);
    while (PointerButtons(session().console.input) != 1) backend_.Advance(10);
    EXPECT_EQ(Choose("wait 0.5\nrelease left\nkey Enter\n"), Name(1));
  }
}

TEST_F(ListChooserTest, EmptyListOnlyCancels) {
  WriteFile("junk", "");
  EXPECT_EQ(Choose("key Enter\nkey Down\nkey PgDn\nkey Up\nkey PgUp\nkey PgDn\nkey Enter\n"
                   "key Home\nkey End\ntype a\n"
                   "click 337 96\nclick 364 96\nclick 303 96\nclick 276 96\nclick 290 301\n"
                   "dclick 300 120\nclick 300 287\nwait 0.1\nkey Esc"),
            "");
  EXPECT_EQ(ChosenEntryNumber(), 0);
  // No row and no mark was ever printed inside the frame.
  ASSERT_TRUE(last_);
  for (int y = 109; y <= 279; ++y)
    for (int x = 257; x <= 383; ++x) ASSERT_EQ(At(*last_, x, y), 0) << x << "," << y;
  EXPECT_EQ(Choose("click 350 301\nwait 0.1"), "");
}

TEST_F(ListChooserTest, LinesAreEntriesWholeAndNumbersTellEqualOnesApart) {
  WriteFile("junk", " a, \"b\" \r\nsame\r\n\r\nsame\nlast");
  EXPECT_EQ(Choose("key Enter"), " a, \"b\" ");
  EXPECT_EQ(ChosenEntryNumber(), 1);
  EXPECT_EQ(Choose("key Down\nkey Enter"), "same");
  EXPECT_EQ(ChosenEntryNumber(), 2);
  EXPECT_EQ(Choose(Repeat("key Down", 3) + "key Enter"), "same");
  EXPECT_EQ(ChosenEntryNumber(), 4);
  EXPECT_EQ(Choose(Repeat("key Down", 2) + "key Enter"), "");
  EXPECT_EQ(ChosenEntryNumber(), 3);
  EXPECT_EQ(Choose(Repeat("key Down", 9) + "key Enter"), "last");
  EXPECT_EQ(ChosenEntryNumber(), 5);
  EXPECT_EQ(Choose("key Down\nkey Esc"), "");
  EXPECT_EQ(ChosenEntryNumber(), 0);
}

TEST_F(ListChooserTest, LongEntriesAreCutAtTheFrameAndReturnedWhole) {
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
  std::vector<std::string> entries = {alphabet, "exactly14chars", "twelve chars", "short"};
  for (int i = 5; i <= 11; ++i) entries.push_back(Name(i));
  Entries(entries);

  Choose(Repeat("key Down", 3) + "key Esc");
  ASSERT_TRUE(last_);
  EXPECT_EQ(RowText(*last_, 8), alphabet.substr(0, 13) + kCutMark);
  EXPECT_EQ(RowText(*last_, 9), "exactly14chars");
  EXPECT_EQ(RowText(*last_, 10), Padded("twelve chars"));
  EXPECT_EQ(RowText(*last_, 11), std::string("short       ") + kLeftArrow + " ");
  // The frame's right line is whole and nothing lies between it and the box's inner line.
  for (int y = 108; y <= 280; ++y) {
    ASSERT_EQ(At(*last_, 384, y), 15) << y;
    for (int x = 385; x <= 388; ++x) ASSERT_EQ(At(*last_, x, y), 0) << x << "," << y;
  }

  // Scrolled by one, a short entry takes a row that held 14 characters and clears it.
  EXPECT_EQ(Choose("key PgDn\nkey Enter"), Name(11));
  EXPECT_EQ(RowText(*last_, 8), "exactly14chars");
  EXPECT_EQ(RowText(*last_, 9), Padded("twelve chars"));

  EXPECT_EQ(Choose("key Enter"), alphabet);
  EXPECT_EQ(ChosenEntryNumber(), 1);
}

TEST_F(ListChooserTest, ScreenAndPointerAreAsBefore) {
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      SetPixel(session().console.screen, x, y, (x * 3 + y * 7) % 16);
  const Pixels before = session().console.screen.pixels;
  Numbered(25);
  EXPECT_EQ(Choose("key PgDn\nclick 300 150\nkey Esc"), "");
  EXPECT_TRUE(SamePixels(session().console.screen.pixels, before));
  EXPECT_EQ(session().console.input.PointerShown, 1);
  EXPECT_TRUE(backend_.pointer_visible());
}

// Entries of five languages, as file names and titles are, each in its own cells; longer ones
// cut between characters with the mark in the frame's last cell.
TEST_F(ListChooserTest, EntriesOfEveryLanguageAreDrawnAndCutBetweenCharacters) {
  ASSERT_TRUE(UnifontInstalled());
  const struct {
    std::string entry;
    std::u32string row;  // columns 35 to 48
  } cases[] = {
      {"M\xC3\xBAsica", U"Música        "},
      {"Gr\xC3\xBC\xC3\x9F"
       "e",
       U"Grüße         "},
      {"\xCE\x95\xCE\xB9\xCE\xBA\xCF\x8C\xCE\xBD\xCE\xB5\xCF\x82", U"Εικόνες       "},
      {"\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B",
       U"Документы     "},
      {"\xE9\x9F\xB3\xE6\xA5\xBD", U"音楽          "},
      {EncodeUtf8(std::u32string(20, U'é')), std::u32string(13, U'é') + U"»"},
      {EncodeUtf8(std::u32string(9, U'写')), std::u32string(6, U'写') + U" »"},
      {"Caf\x82 \xAF\xAF d\x82j\x85 vu", U"Café »» déjà »"},
  };
  std::vector<std::string> entries;
  for (const auto& c : cases) entries.push_back(c.entry);
  entries.push_back("last");
  Entries(entries);
  EXPECT_EQ(Choose("key End\nkey Enter"), "last");
  ASSERT_TRUE(last_);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(TextMismatch(PixelsOf(*last_), 8 + static_cast<int>(i), 35, cases[i].row), "")
        << cases[i].entry;
  // What is chosen is the entry's own bytes.
  EXPECT_EQ(Choose("key Home\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter"),
            cases[5].entry);
}

// A typed letter of any script selects the next entry beginning with it, in either case.
TEST_F(ListChooserTest, ATypedLetterOfAnyScriptSelectsInEitherCase) {
  Entries({"\xC3\x81gata",
           "\xC3\xA1"
           "baco",
           "\xC3\x91"
           "and\xC3\xBA",
           "\xCE\xA9mega", "\xD0\xB6\xD1\x83\xD0\xBA"});  // Ágata ábaco Ñandú Ωmega жук
  const struct {
    const char* script;
    int chosen;
  } rows[] = {
      {"key \xC3\xA1\nkey Enter", 2},                // á after Ágata: ábaco
      {"key \xC3\xA1\nkey \xC3\x81\nkey Enter", 1},  // and round again
      {"key \xC3\xB1\nkey Enter", 3},                // ñ
      {"key \xCF\x89\nkey Enter", 4},                // ω
      {"key \xD0\x96\nkey Enter", 5},                // Ж
      {"key a\nkey Enter", 1},                       // a is not á
  };
  for (const auto& row : rows) {
    Choose(row.script);
    EXPECT_EQ(ChosenEntryNumber(), row.chosen) << row.script;
  }
}

}  // namespace
}  // namespace iconbook
