// The message box: its geometry and rounding, the buttons' hit test, the screen put back, and
// the boxes that cannot be shown.

#include "dialogs/message_box.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/session.h"
#include "base/fatal.h"
#include "dialogs/questions.h"
#include "input/keyboard_clock.h"
#include "input/pointer.h"
#include "pictures/picture.h"
#include "platform/headless/script.h"
#include "tests/test_support.h"
#include "video/image_layout.h"
#include "video/screen.h"

namespace iconbook {
namespace {

using Pixels = decltype(Framebuffer::pixels);

struct Size {
  int width;
  int height;
};

class MessageBoxTest : public HeadlessTest {
 protected:
  MessageBoxTest() {
    FillBox(session().console.screen, 0, 0, 639, 479, 9);
    TogglePointer(session().console.input);  // the box is entered with the pointer shown
  }

  // Writes button pictures b1.pic, b2.pic ... filled with attributes 1, 2 ... and lists them.
  void Buttons(const std::vector<Size>& sizes, int first_listed = 1) {
    std::string list;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      const auto [w, h] = sizes[i];
      const std::string name = "b" + std::to_string(i + 1) + ".pic";
      const std::vector<std::uint8_t> fill(static_cast<std::size_t>(w * h),
                                           static_cast<std::uint8_t>(i + 1));
      const auto bytes = PictureFileBytes(EncodeImage(w, h, fill));
      WriteFile(name, std::string(bytes.begin(), bytes.end()));
      if (static_cast<int>(i) + 1 >= first_listed) list += name + "\r\n";
    }
    WriteFile("junk", list);
  }

  // Runs the box under a script; open_ keeps the screen as the box first waited on it.
  int Show(const std::string& script, int count, const std::string& message) {
    ScriptPlayer player("t", ParseScript("t", script), MenuLocator{});
    backend_.set_driver([&](HeadlessBackend& b) {
      if (!open_) open_ = session().console.screen.pixels;
      player(b);
    });
    struct Detach {
      HeadlessBackend& b;
      ~Detach() { b.set_driver(nullptr); }
    } detach{backend_};
    return ShowMessage(session().console, "junk", count, message);
  }

  // As Show, for a text of any length.
  int ShowFitted(const std::string& script, int count, const std::string& text) {
    ScriptPlayer player("t", ParseScript("t", script), MenuLocator{});
    backend_.set_driver([&](HeadlessBackend& b) {
      if (!open_) open_ = session().console.screen.pixels;
      player(b);
    });
    struct Detach {
      HeadlessBackend& b;
      ~Detach() { b.set_driver(nullptr); }
    } detach{backend_};
    return ShowFittedMessage(session().console, "junk", count, text);
  }
  // The text lines the open box showed, top to bottom.
  std::vector<std::string> OpenLines() const {
    std::vector<std::string> lines;
    for (int row = 1; row <= 30; ++row) {
      std::string text = CellsText(PixelsOf(*open_), row, 1, 80);
      const auto first = text.find_first_not_of("? ");
      if (first == std::string::npos) continue;
      text = text.substr(first, text.find_last_not_of("? ") - first + 1);
      lines.push_back(text);
    }
    return lines;
  }

  int OpenAt(int x, int y) const {
    return (*open_)[static_cast<std::size_t>(y * kScreenWidth + x)];
  }

  std::optional<Pixels> open_;
};

struct GeometryCase {
  const char* name;
  std::string message;
  std::vector<Size> buttons;
  int x1, y1, x2, y2;
  std::vector<std::pair<int, int>> places;  // each button's left x and top y
};

void PrintTo(const GeometryCase& c, std::ostream* out) {
  *out << c.name;
}

class MessageBoxGeometry : public MessageBoxTest,
                           public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(MessageBoxGeometry, CornersAndButtonPlaces) {
  const GeometryCase& c = GetParam();
  Buttons(c.buttons);
  const int count = static_cast<int>(c.buttons.size());
  const auto [left, top] = c.places[0];
  Show("click " + std::to_string(left + 1) + " " + std::to_string(top + 1) + "\nwait 0.1", count,
       c.message);
  ASSERT_TRUE(open_);
  EXPECT_EQ(OpenAt(c.x1, c.y1), 15);
  EXPECT_EQ(OpenAt(c.x2, c.y2), 15);
  EXPECT_EQ(OpenAt(c.x1 - 1, c.y1), 9);
  EXPECT_EQ(OpenAt(c.x1, c.y1 - 1), 9);
  EXPECT_EQ(OpenAt(c.x2 + 1, c.y2), 9);
  EXPECT_EQ(OpenAt(c.x2, c.y2 + 1), 9);
  // Raised: a white pixel between the two top lines, three black ones at the bottom right.
  EXPECT_EQ(OpenAt(c.x1 + 1, c.y1 + 1), 0);
  EXPECT_EQ(OpenAt(c.x2 - 1, c.y2 - 1), 15);
  EXPECT_EQ(OpenAt(c.x2 - 2, c.y2 - 2), 15);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE("button " + std::to_string(i + 1));
    const auto [x, y] = c.places[static_cast<std::size_t>(i)];
    const auto [w, h] = c.buttons[static_cast<std::size_t>(i)];
    EXPECT_EQ(OpenAt(x, y), i + 1);
    EXPECT_EQ(OpenAt(x + w - 1, y + h - 1), i + 1);
    EXPECT_EQ(OpenAt(x - 1, y), 0);
    EXPECT_EQ(OpenAt(x, y - 1), 0);
    EXPECT_EQ(OpenAt(x + w, y + h - 1), 0);
    EXPECT_EQ(OpenAt(x + w - 1, y + h), 0);
  }
}

// Halves go to the even neighbour: 244.5 -> 244, 245.5 -> 246, 54.5 -> 54, 204.5 -> 204.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxGeometry,
    ::testing::Values(
        GeometryCase{"AreYouSure",
                     "are you sure?",
                     {{40, 20}, {40, 20}},
                     244,
                     210,
                     396,
                     270,
                     {{268, 246}, {332, 246}}},
        GeometryCase{"OddWidthNarrower", "", {{141, 20}}, 244, 210, 396, 270, {{249, 246}}},
        GeometryCase{"OddWidthWider", "", {{143, 21}}, 244, 210, 396, 270, {{249, 246}}},
        GeometryCase{
            "SingleButtonHalfGap", "are you sure?", {{43, 20}}, 244, 210, 396, 270, {{298, 246}}},
        GeometryCase{"SharedCentreLine",
                     "are you sure?",
                     {{40, 20}, {40, 31}},
                     244,
                     204,
                     396,
                     276,
                     {{268, 246}, {332, 240}}},
        GeometryCase{"LongMessageSpreadsButtons",
                     std::string(40, 'm'),
                     {{40, 20}, {40, 20}},
                     136,
                     210,
                     504,
                     270,
                     {{232, 246}, {368, 246}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MessageBoxTest, MessageSitsAtItsRowAndColumn) {
  Buttons({{40, 20}, {40, 20}});
  Show("click 280 256\nwait 0.1", 2, "are you sure?");
  ASSERT_TRUE(open_);
  // Row 15, column 34: the cell from (264, 224); the 'a' there, the 'r' in the next cell.
  for (const auto& [column, character] : {std::pair{34, 'a'}, std::pair{35, 'r'}})
    EXPECT_TRUE(CellShows(PixelsOf(*open_), 15, column, character)) << column;
}

struct PressCase {
  const char* name;
  int x, y;
  int hit;  // 0: the press misses both buttons
};

void PrintTo(const PressCase& c, std::ostream* out) {
  *out << c.name;
}

class MessageBoxPress : public MessageBoxTest, public ::testing::WithParamInterface<PressCase> {};

// Buttons at (268, 246) and (332, 246), 40 x 20: the test reaches one pixel past each edge.
TEST_P(MessageBoxPress, HitTestIncludesOnePixelPastRightAndBottom) {
  const PressCase& c = GetParam();
  Buttons({{40, 20}, {40, 20}});
  // A miss leaves the box waiting; the other button then answers.
  const int other = c.hit == 1 ? 2 : 1;
  const std::string fallback = other == 1 ? "click 288 256" : "click 352 256";
  const int result = Show(
      "click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n" + fallback + "\nwait 0.1",
      2, "are you sure?");
  EXPECT_EQ(result, c.hit != 0 ? c.hit : other);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, MessageBoxPress,
    ::testing::Values(PressCase{"TopLeft", 268, 246, 1}, PressCase{"RightPlusWidth", 308, 256, 1},
                      PressCase{"BottomPlusHeight", 288, 266, 1},
                      PressCase{"PastRight", 309, 256, 0}, PressCase{"LeftOfLeft", 267, 256, 0},
                      PressCase{"AboveTop", 288, 245, 0}, PressCase{"PastBottom", 288, 267, 0},
                      PressCase{"SecondCorner", 372, 266, 2},
                      PressCase{"SecondLeftOfLeft", 331, 256, 0},
                      PressCase{"InsideTheBoxNoButton", 320, 230, 0}),
    [](const auto& p) { return std::string(p.param.name); });

struct ScriptCase {
  const char* name;
  const char* script;
  int result;
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
  *out << c.name;
}

class MessageBoxPointer : public MessageBoxTest,
                          public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(MessageBoxPointer, OnlyTheLeftButtonAloneSelects) {
  Buttons({{40, 20}, {40, 20}});
  EXPECT_EQ(Show(GetParam().script, 2, "are you sure?"), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MessageBoxPointer,
    ::testing::Values(
        ScriptCase{"RightButton", "rclick 288 256\nclick 352 256\nwait 0.1", 2},
        ScriptCase{"BothButtons",
                   "move 288 256\npress right\npress left\nrelease left\nrelease right\n"
                   "click 352 256\nwait 0.1",
                   2},
        ScriptCase{"MiddleWithLeft",
                   "move 288 256\npress middle\npress left\nrelease left\nrelease middle\n"
                   "click 352 256\nwait 0.1",
                   2},
        // Held down elsewhere, the left button selects the moment the pointer arrives.
        ScriptCase{"HeldLeftMovedOntoButton",
                   "move 100 100\npress left\nwait 0.2\nmove 352 256\nwait 0.1", 2}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MessageBoxTest, ScreenAndPointerAreAsBefore) {
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      SetPixel(session().console.screen, x, y, (x * 7 + y * 3) % 16);
  const Pixels before = session().console.screen.pixels;
  Buttons({{40, 20}, {40, 20}});
  EXPECT_EQ(Show("click 288 256\nwait 0.1", 2, "are you sure?"), 1);
  EXPECT_TRUE(SamePixels(session().console.screen.pixels, before));
  EXPECT_EQ(session().console.input.PointerShown, 1);
  EXPECT_TRUE(backend_.pointer_visible());
}

// Keys typed before the box opened answer nothing: an Enter left over from the desk is dropped.
// The pointer jumps from the first button to the second and presses there at once: whichever
// read of the box's poll the move and the press arrive at, the press counts where it was made.
TEST_F(MessageBoxTest, APressCountsWhereItWasMadeWhateverReadItArrivesAt) {
  Buttons({{40, 20}, {40, 20}});
  for (int arrive = 1; arrive <= 12; ++arrive) {
    SCOPED_TRACE(arrive);
    backend_.SetPointer(280, 256);  // on the first button
    backend_.SetButtons(0);
    backend_.Advance(100);
    int reads = 0;
    backend_.set_driver([&](HeadlessBackend& b) {
      if (++reads == 4 + arrive) {
        b.SetPointer(350, 256);
        b.SetButtons(1);
      }
      b.Advance(1);
    });
    EXPECT_EQ(ShowMessage(session().console, "junk", 2, "are you sure?"), 2);
    backend_.set_driver(nullptr);
  }
}

TEST_F(MessageBoxTest, KeysTypedBeforeItOpenedAreDropped) {
  Buttons({{40, 20}, {40, 20}});
  backend_.QueueKey(KeyPress::Named(Key::Enter));
  EXPECT_EQ(Show("click 352 256\nwait 0.1", 2, "are you sure?"), 2);
}

// Enter answers with the first button and Esc with the last; other keys answer nothing.
TEST_F(MessageBoxTest, EnterChoosesTheFirstButtonAndEscTheLast) {
  const struct {
    const char* script;
    int buttons;
    int result;
  } rows[] = {
      {"key Enter\nwait 0.1", 1, 1},
      {"key Esc\nwait 0.1", 1, 1},
      {"key Enter\nwait 0.1", 2, 1},
      {"key Esc\nwait 0.1", 2, 2},
      {"key Esc\nwait 0.1", 3, 3},
      {"type yn\nkey Tab\nkey Down\nkey Esc\nwait 0.1", 2, 2},
      {"key Space\nkey Enter\nwait 0.1", 3, 1},
  };
  for (const auto& row : rows) {
    Buttons(std::vector<Size>(static_cast<std::size_t>(row.buttons), Size{40, 20}));
    const Pixels before = session().console.screen.pixels;
    EXPECT_EQ(Show(row.script, row.buttons, "are you sure?"), row.result) << row.script;
    EXPECT_TRUE(SamePixels(session().console.screen.pixels, before)) << row.script;
    EXPECT_TRUE(ReadKey(session().console.input).empty())
        << row.script;  // the answering key is not left for the desk
  }
}

TEST_F(MessageBoxTest, OnlyTheListedNamesCountAndBlanksAroundThemDrop) {
  Buttons({{40, 20}});
  WriteFile("junk", "  b1.pic \r\nmissing.pic\r\n");
  EXPECT_EQ(Show("click 310 256\nwait 0.1", 1, "Saved."), 1);
}

struct UnfitCase {
  const char* name;
  std::string message;
  std::vector<Size> buttons;
  int count;
};

void PrintTo(const UnfitCase& c, std::ostream* out) {
  *out << c.name;
}

class MessageBoxUnfit : public MessageBoxTest, public ::testing::WithParamInterface<UnfitCase> {};

TEST_P(MessageBoxUnfit, EndsTheRunNamingTheMessageBeforeDrawing) {
  const UnfitCase& c = GetParam();
  Buttons(c.buttons);
  const Pixels before = session().console.screen.pixels;
  try {
    Show("wait 0.1", c.count, c.message);
    FAIL() << "the box was shown";
  } catch (const FatalError& error) {
    EXPECT_NE(std::string(error.what()).find("\"" + c.message + "\""), std::string::npos)
        << error.what();
  }
  EXPECT_TRUE(SamePixels(session().console.screen.pixels, before));
  EXPECT_EQ(session().console.input.PointerShown, 1);
}

// 80 characters need 688 pixels; a 450-pixel button needs a 490-pixel box; a 66-character
// message with a 62-pixel button fits the screen but its image takes 15040 words.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxUnfit,
    ::testing::Values(UnfitCase{"TooWide", std::string(80, 'w'), {{40, 20}}, 1},
                      UnfitCase{"TooTall", "tall", {{8, 450}}, 1},
                      UnfitCase{"TooLargeForTheBuffer", std::string(66, 'b'), {{40, 62}}, 1},
                      UnfitCase{"NoButtons", "none", {{40, 20}}, 0},
                      UnfitCase{"NegativeCount", "negative", {{40, 20}}, -1}),
    [](const auto& p) { return std::string(p.param.name); });

// Text from a file or a program can be of any length: it is wrapped at blanks to fit, and cut
// past what the largest box holds; the box is shown and answers as any other.
struct FittedCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;  // shown; "" for a line that is only checked to be there
  bool cut = false;                // the last line ends in "..."
};

class MessageBoxFitted : public MessageBoxTest, public ::testing::WithParamInterface<FittedCase> {};

TEST_P(MessageBoxFitted, WrapsOrCutsTextToFitAndAnswers) {
  const FittedCase& c = GetParam();
  Buttons({{40, 20}, {40, 20}});
  EXPECT_EQ(ShowFitted("wait 0.1\nkey Esc\nwait 0.1", 2, c.text), 2);
  const std::vector<std::string> shown = OpenLines();
  ASSERT_EQ(shown.size(), c.lines.size()) << ::testing::PrintToString(shown);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_LE(shown[i].size(), 73u);
    if (!c.lines[i].empty()) {
      EXPECT_EQ(shown[i], c.lines[i]);
    }
  }
  EXPECT_EQ(shown.back().ends_with("..."), c.cut) << shown.back();
}

std::string Words(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += (i > 1 ? " word" : "word") + std::to_string(i % 10);
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MessageBoxFitted,
    ::testing::Values(
        FittedCase{"OneLineAsItStands", "Saved.", {"Saved."}},
        FittedCase{"TwoLinesAtBlanks", Words(20), {Words(12), ""}},
        FittedCase{
            "ALongWordIsCut", std::string(100, 'n'), {std::string(73, 'n'), std::string(27, 'n')}},
        FittedCase{"TooMuchIsCutWithDots", std::string(1000000, 'x'), {"", "", ""}, true}),
    [](const auto& p) { return std::string(p.param.name); });

// A notice of a program's or a file's text, however long, is shown instead of ending the run.
TEST_F(MessageBoxTest, ANoticeOfAnyLengthIsShown) {
  CopyDeskFiles(scratch_.path(), {"okay.pic"});
  ScriptPlayer player("t", ParseScript("t", "wait 0.1\nkey Enter\nwait 0.1"), MenuLocator{});
  backend_.set_driver([&](HeadlessBackend& b) { player(b); });
  EXPECT_EQ(ReportOf([&] {
              ShowNotice(session().console, "Cannot run \"" + std::string(300, 'p') + "\"");
            }),
            "(no failure)");
  backend_.set_driver(nullptr);
}

TEST_F(MessageBoxTest, LargestBoxThatFitsTheBufferIsShown) {
  Buttons({{40, 61}});
  EXPECT_EQ(Show("click 320 250\nwait 0.1", 1, std::string(66, 'b')), 1);
}

}  // namespace
}  // namespace iconbook
