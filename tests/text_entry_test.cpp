// The text entry line: editing keys, the box's geometry, the cursor's cell, and a text longer
// than the field scrolling inside it.

#include "dialogs/text_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/session.h"
#include "base/fatal.h"
#include "base/text_decoding.h"
#include "input/pointer.h"
#include "tests/test_support.h"
#include "tests/unifont_reference.h"
#include "video/screen.h"

namespace iconbook {
namespace {

using Pixels = decltype(Framebuffer::pixels);

// A key of a test's list: a named key, or a text of one byte typed.
struct TestKey {
  TestKey(KeyPress named) : key(named) {}
  TestKey(char32_t typed) : key(KeyPress::Typed(typed)) {}
  TestKey(const char* typed)
      : key(std::string_view(typed) == "\t"
                ? KeyPress::Named(Key::Tab)
                : KeyPress::Typed(static_cast<unsigned char>(typed[0]))) {}
  KeyPress key;
};

const KeyPress kLeft = KeyPress::Named(Key::Left);
const KeyPress kRight = KeyPress::Named(Key::Right);
const KeyPress kInsert = KeyPress::Named(Key::Insert);
const KeyPress kDelete = KeyPress::Named(Key::Delete);
// A key the field has no use for.
const KeyPress kF10 = KeyPress::Named(Key::F10);
const KeyPress kEnter = KeyPress::Named(Key::Enter);
const KeyPress kEsc = KeyPress::Named(Key::Esc);
const KeyPress kBackspace = KeyPress::Named(Key::Backspace);

// "What program will this icon start?": 34 characters, text from column 23, the field's
// inside from x = 173 to 447 and y = 251 to 277, 33 characters and the cursor's cell.
const std::string kPrompt = "What program will this icon start?";
constexpr int kColumn = 23;
constexpr int kCells = 34;
constexpr int kInsideLeft = 173, kInsideRight = 447, kInsideTop = 251, kInsideBottom = 277;

int At(const Pixels& p, int x, int y) {
  return p[static_cast<std::size_t>(y * kScreenWidth + x)];
}

// The printable character in a text cell. The cursor's lines may cross the cell's top row and
// last column, so those are left out of the comparison.
char CellChar(const Pixels& p, int column, int row = 17) {
  GlyphReading how;
  how.first_row = 1;
  how.columns = 7;
  return CellCharacter(PixelsOf(p), row, column, how);
}

std::string Shown(const Pixels& p, int cells, int row = 17) {
  std::string text;
  for (int i = 0; i < cells; ++i) text += CellChar(p, kColumn + i, row);
  return text;
}

// The cursor's cell in the field, from its bottom line at y = 272: the cell's index, and
// whether it is the insert bar rather than the overwrite box.
struct Cursor {
  int cell = -1;
  bool bar = false;
  bool operator==(const Cursor&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Cursor& c) {
  return out << "cell " << c.cell << (c.bar ? " bar" : " box");
}

std::optional<Cursor> FindCursor(const Pixels& p) {
  int first = -1, last = -1;
  for (int x = kInsideLeft; x <= kInsideRight; ++x)
    if (At(p, x, 272) == 15) {
      if (first < 0) first = x;
      last = x;
    }
  if (first < 0 || (first + 9) % 8 != 0) return std::nullopt;
  return Cursor{(first + 9) / 8 - kColumn, last == first};
}

// "" when the field shows the characters from its first cell, each glyph in its cells; the
// cursor's lines may cross a cell's top row and last column, so those are left out.
std::string FieldMismatch(const Pixels& p, std::u32string_view text) {
  int x = 8 * (kColumn - 1);
  for (const char32_t c : text) {
    const GlyphRows glyph = ExpectedGlyph(c);
    const int width = static_cast<int>(glyph[0].size());
    for (int r = 1; r < 16; ++r)
      for (int b = 0; b < width - 1; ++b)
        if (At(p, x + b, 256 + r) !=
            (glyph[static_cast<std::size_t>(r)][static_cast<std::size_t>(b)] == '#' ? 15 : 0))
          return CodePoint(c) + " at x " + std::to_string(x + b) + ", row " + std::to_string(r);
    x += width;
  }
  return "";
}

class TextEntryTest : public HeadlessTest {
 protected:
  TextEntryTest() { TogglePointer(session().console.input); }

  // Feeds one key every 20 ms once the box polls; shots_[i] is the screen just before key i.
  std::string Enter(const std::vector<TestKey>& keys, const std::string& prompt = kPrompt) {
    std::size_t next = 0;
    double start = -1;
    backend_.set_driver([&](HeadlessBackend& b) {
      if (start < 0) start = b.elapsed_ms();
      const double due = start + 20.0 * static_cast<double>(next + 1);
      if (next < keys.size() && b.elapsed_ms() >= due) {
        shots_.push_back(session().console.screen.pixels);
        b.QueueKey(keys[next++].key);
      } else if (next == keys.size() && b.elapsed_ms() >= due + 500) {
        throw std::runtime_error("the box is still open after the last key");
      }
    });
    struct Detach {
      HeadlessBackend& b;
      ~Detach() { b.set_driver(nullptr); }
    } detach{backend_};
    return EnterText(session().console, prompt);
  }

  std::vector<Pixels> shots_;
};

struct EditCase {
  const char* name;
  std::vector<TestKey> keys;
  std::string result;
  std::string shown;  // the field before the last key
  Cursor cursor;
};

void PrintTo(const EditCase& c, std::ostream* out) {
  *out << c.name;
}

class TextEntryEditing : public TextEntryTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TextEntryEditing, TextCursorAndResult) {
  const EditCase& c = GetParam();
  EXPECT_EQ(Enter(c.keys), c.result);
  ASSERT_FALSE(shots_.empty());
  const Pixels& last = shots_.back();
  // One cell past the text shows that a removed character's cell was blanked.
  EXPECT_EQ(Shown(last, static_cast<int>(c.shown.size()) + 1), c.shown + " ");
  EXPECT_EQ(FindCursor(last), c.cursor);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TextEntryEditing,
    ::testing::Values(
        EditCase{"OverwriteMovesOn", {"a", "b", "c", kLeft, kLeft, "X", kEnter}, "aXc", "aXc", {2}},
        EditCase{"InsertKeepsTheCharacter",
                 {kInsert, "a", "b", "c", kLeft, kLeft, "X", kEnter},
                 "aXbc",
                 "aXbc",
                 {2, true}},
        EditCase{"InsertAtTheStart",
                 {kInsert, "a", "b", kLeft, kLeft, "X", kEnter},
                 "Xab",
                 "Xab",
                 {1, true}},
        EditCase{"OverwritePastTheEndAppends",
                 {"a", "b", kLeft, kLeft, "X", "Y", "Z", kEnter},
                 "XYZ",
                 "XYZ",
                 {3}},
        EditCase{"DeleteUnderTheCursor",
                 {"a", "b", "c", kLeft, kLeft, kDelete, kEnter},
                 "ac",
                 "ac",
                 {1}},
        EditCase{"BackspaceBeforeTheCursor",
                 {"a", "b", "c", kLeft, kLeft, kBackspace, kEnter},
                 "bc",
                 "bc",
                 {0}},
        EditCase{"KeysThatCannotAct",
                 {kBackspace, kLeft, "a", "b", kRight, kDelete, kEnter},
                 "ab",
                 "ab",
                 {2}},
        EditCase{"IgnoredKeys",
                 {"a", "\t", "\x01", "\x1f", "\x7f", "\x85", kF10, "b", kEnter},
                 "ab",
                 "ab",
                 {2}},
        EditCase{"EscAfterTyping", {"a", "b", kEsc}, "", "ab", {2}},
        EditCase{"EnterWithNothingTyped", {kEnter}, "", "", {0}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TextEntryTest, KeysPressedBeforeOpeningAreDiscarded) {
  backend_.QueueKey(KeyPress::Typed(U'q'));
  backend_.QueueKey(kEnter);
  EXPECT_EQ(Enter({"a", kEnter}), "a");
}

TEST_F(TextEntryTest, BoxAndFieldOfTheWorkedPrompt) {
  FillBox(session().console.screen, 0, 0, 639, 479, 9);
  Enter({kEnter});
  const Pixels& p = shots_.at(0);
  // The box (160, 208)-(456, 304), raised.
  EXPECT_EQ(At(p, 160, 208), 15);
  EXPECT_EQ(At(p, 456, 304), 15);
  EXPECT_EQ(At(p, 159, 208), 9);
  EXPECT_EQ(At(p, 160, 207), 9);
  EXPECT_EQ(At(p, 457, 304), 9);
  EXPECT_EQ(At(p, 456, 305), 9);
  EXPECT_EQ(At(p, 161, 209), 0);
  EXPECT_EQ(At(p, 455, 303), 15);
  EXPECT_EQ(At(p, 454, 302), 15);
  // The field (170, 248)-(450, 280), sunken: lines at x = 171 and 172, y = 249 and 250.
  for (int y = 249; y <= 279; ++y) EXPECT_EQ(At(p, 171, y), 15) << y;
  EXPECT_EQ(At(p, 171, 248), 0);
  EXPECT_EQ(At(p, 170, 249), 0);
  EXPECT_EQ(At(p, 449, 249), 15);
  EXPECT_EQ(At(p, 450, 249), 0);
  EXPECT_EQ(At(p, 172, 278), 15);
  EXPECT_EQ(At(p, 448, 278), 15);
  EXPECT_EQ(At(p, 448, 250), 15);
  EXPECT_EQ(At(p, 449, 278), 0);
  EXPECT_EQ(At(p, 171, 280), 0);
  // The prompt at row 15, column 23; the cursor at the start, x = 175 to 183.
  EXPECT_EQ(Shown(p, static_cast<int>(kPrompt.size()), 15), kPrompt);
  EXPECT_EQ(FindCursor(p), Cursor{0});
  EXPECT_EQ(At(p, 175, 256), 15);
  EXPECT_EQ(At(p, 183, 256), 15);
  EXPECT_EQ(At(p, 174, 256), 0);
}

TEST_F(TextEntryTest, ScreenAndPointerAreAsBefore) {
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      SetPixel(session().console.screen, x, y, (x * 5 + y * 3) % 16);
  const Pixels before = session().console.screen.pixels;
  EXPECT_EQ(Enter({"a", "b", kEnter}), "ab");
  EXPECT_TRUE(SamePixels(session().console.screen.pixels, before));
  EXPECT_EQ(session().console.input.PointerShown, 1);
  EXPECT_TRUE(backend_.pointer_visible());
}

TEST_F(TextEntryTest, CursorAfterAFullFieldTouchesTheInnerRightLine) {
  const std::string full = "abcdefghijklmnopqrstuvwxyz0123456";  // 33, as many as the field shows
  std::vector<TestKey> keys;
  for (char ch : full + "7") keys.emplace_back(KeyPress::Typed(static_cast<unsigned char>(ch)));
  keys.push_back(kEnter);
  EXPECT_EQ(Enter(keys), full + "7");
  const Pixels& at_full = shots_.at(full.size());
  EXPECT_EQ(FindCursor(at_full), Cursor{33});
  EXPECT_EQ(At(at_full, 438, 272), 0);
  EXPECT_EQ(At(at_full, 447, 272), 15);
  EXPECT_EQ(At(at_full, 448, 260), 15);  // the inner right line, next to the cursor's edge
  EXPECT_EQ(Shown(at_full, kCells), full + " ");
  // One more character scrolls the text by one; the cursor keeps its cell.
  const Pixels& past = shots_.back();
  EXPECT_EQ(FindCursor(past), Cursor{33});
  EXPECT_EQ(Shown(past, kCells), full.substr(1) + "7 ");
}

TEST_F(TextEntryTest, LongTextScrollsInsideTheField) {
  const std::string typed = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMN";  // 50
  std::vector<TestKey> keys;
  std::vector<std::size_t> marks;  // the shot showing each stage
  auto stage = [&] { marks.push_back(keys.size()); };
  auto add = [&](KeyPress key, int times) {
    for (int i = 0; i < times; ++i) keys.push_back(key);
  };
  for (char ch : typed) keys.emplace_back(KeyPress::Typed(static_cast<unsigned char>(ch)));
  stage();  // 0: typed, cursor at the end
  add(kBackspace, 3);
  stage();  // 1: the end comes back into view
  add(kLeft, 47);
  stage();  // 2: at the start
  add(kRight, 40);
  stage();  // 3: Pos 40
  keys.push_back(kDelete);
  stage();  // 4: one removed under the cursor
  keys.push_back(kInsert);
  keys.push_back("#");
  stage();  // 5: one inserted, the cursor one place on
  add(kRight, 6);
  stage();  // 6: back at the end, whose cell last showed a character
  keys.push_back(kEnter);

  std::string text = typed.substr(0, 47);
  text.erase(40, 1);
  text.insert(40, "#");
  EXPECT_EQ(Enter(keys), text);

  const std::string t47 = typed.substr(0, 47);
  std::string t46 = t47;
  t46.erase(40, 1);
  auto window = [](const std::string& s, std::size_t first) {
    std::string w = s.substr(first, kCells);
    return w + std::string(kCells - w.size(), ' ');
  };
  struct Stage {
    std::string shown;
    Cursor cursor;
  };
  const std::vector<Stage> expected = {{window(typed, 17), {33}},     {window(t47, 17), {30}},
                                       {window(t47, 0), {0}},         {window(t47, 7), {33}},
                                       {window(t46, 7), {33}},        {window(text, 8), {33, true}},
                                       {window(text, 14), {33, true}}};
  for (std::size_t s = 0; s < expected.size(); ++s) {
    SCOPED_TRACE("stage " + std::to_string(s));
    const Pixels& shot = shots_.at(marks[s]);
    EXPECT_EQ(Shown(shot, kCells), expected[s].shown);
    EXPECT_EQ(FindCursor(shot), expected[s].cursor);
  }
  // Nothing is ever drawn outside the field's inside, and the cursor is always in it.
  const Pixels& open = shots_.front();
  for (std::size_t i = 0; i < shots_.size(); ++i) {
    SCOPED_TRACE("before key " + std::to_string(i));
    const Pixels& shot = shots_[i];
    ASSERT_TRUE(FindCursor(shot).has_value());
    for (int y = 0; y < kScreenHeight; ++y) {
      const bool crosses = y >= kInsideTop && y <= kInsideBottom;
      const auto row = static_cast<std::size_t>(y * kScreenWidth);
      // The parts of the row left and right of the field's inside.
      const std::size_t spans[2][2] = {
          {row, row + static_cast<std::size_t>(crosses ? kInsideLeft : kScreenWidth)},
          {row + static_cast<std::size_t>(crosses ? kInsideRight + 1 : kScreenWidth),
           row + kScreenWidth}};
      for (const auto& [from, to] : spans)
        ASSERT_TRUE(std::equal(shot.data() + from, shot.data() + to, open.data() + from))
            << "y " << y;
    }
  }
}

TEST_F(TextEntryTest, PromptsThatCannotFitEndTheRunNamingThem) {
  for (const std::string& prompt : {std::string(), std::string(74, 'p')}) {
    try {
      Enter({kEnter}, prompt);
      ADD_FAILURE() << "shown for " << prompt.size() << " characters";
    } catch (const FatalError& error) {
      EXPECT_NE(std::string(error.what()).find("\"" + prompt + "\""), std::string::npos);
    }
  }
  EXPECT_EQ(Enter({"x", kEnter}, std::string(73, 'p')), "x");
}

// Characters beyond ASCII, as the keyboard's layout types them: the result is UTF-8, each key
// moves, removes or replaces a whole character, and the cursor covers a wide one's two cells.
TEST_F(TextEntryTest, EveryKeyActsOnWholeCharactersOfAnyScript) {
  ASSERT_TRUE(UnifontInstalled());
  const auto typed = [](std::u32string_view text) {
    std::vector<TestKey> keys;
    for (const char32_t c : text) keys.emplace_back(KeyPress::Typed(c));
    return keys;
  };
  const auto then = [](std::vector<TestKey> keys, std::initializer_list<TestKey> more) {
    keys.insert(keys.end(), more);
    return keys;
  };
  const struct {
    const char* name;
    std::vector<TestKey> keys;
    std::u32string text;
    int cursor_cell;   // where the cursor's box starts, before the last key
    int cursor_cells;  // and how many cells it covers
  } cases[] = {
      {"typed", then(typed(U"Música"), {kEnter}), U"Música", 6, 1},
      {"backspace", then(typed(U"añ音"), {kBackspace, kEnter}), U"añ", 2, 1},
      {"delete a wide one", then(typed(U"a音b"), {kLeft, kLeft, kDelete, kEnter}), U"ab", 1, 1},
      {"on a wide one", then(typed(U"a音b"), {kLeft, kLeft, kEnter}), U"a音b", 1, 2},
      {"after a wide one", then(typed(U"音楽x"), {kLeft, kEnter}), U"音楽x", 4, 1},
      {"overwrite", then(typed(U"ΣΟΦ"), {kLeft, kLeft, U'ω', kEnter}), U"ΣωΦ", 2, 1},
      {"insert", then(typed(U"жк"), {kInsert, kLeft, U'у', kEnter}), U"жук", 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shots_.clear();
    EXPECT_EQ(Enter(c.keys), EncodeUtf8(c.text));
    const Pixels& last = shots_.back();
    const std::optional<Cursor> cursor = FindCursor(last);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->cell, c.cursor_cell);
    if (!cursor->bar) {
      const int right = 8 * (kColumn + c.cursor_cell + c.cursor_cells - 1) - 1;
      EXPECT_EQ(At(last, right, 272), 15);
      EXPECT_EQ(At(last, right + 1, 272), 0);
    }
    EXPECT_EQ(FieldMismatch(last, c.text), "");
  }
}

}  // namespace
}  // namespace iconbook
