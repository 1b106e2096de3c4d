// The script runner as later tests use it: its events and timing, its shots and exit statuses.

#include <gtest/gtest.h>

#include "app/session.h"
#include "platform/headless/script.h"
#include "platform/keys.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

TEST(ScriptParseTest, BadLinesAreErrorsWithFileAndLine) {
  const char* bad[] = {"jump 1 2", "move 1",      "move a b", "press thumb", "key F2",
                       "key ab",   "choose File", "wait",     "wait -1",     "clock 25:00:00",
                       "shot",     "close now",   "wheel",    "wheel left",  "wheel up 2"};
  for (const char* line : bad) {
    try {
      ParseScript("s.txt", std::string("# comment\n\n") + line + "\n");
      ADD_FAILURE() << line;
    } catch (const ScriptError& error) {
      EXPECT_NE(std::string(error.what()).find("s.txt line 3:"), std::string::npos) << error.what();
    }
  }
  const auto lines = ParseScript("s.txt", "type  a, b\nkey Esc\nkey x\nchoose Page | Add a Page\n");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rest, " a, b");  // typed text keeps its blanks
}

// A player on a bare backend: what the program would see at each poll.
class ScriptPlayerTest : public ::testing::Test {
 protected:
  void Play(const std::string& text) {
    player_ = std::make_unique<ScriptPlayer>("t", ParseScript("t", text), MenuLocator{});
    backend_.set_driver([this](HeadlessBackend& b) { (*player_)(b); });
  }
  HeadlessBackend backend_;
  std::unique_ptr<ScriptPlayer> player_;
};

TEST_F(ScriptPlayerTest, EventsAreTwentyMillisecondsApartAndClicksHoldTheButton) {
  Play("click 10 20\nwait 1\n");
  std::vector<std::pair<double, std::uint16_t>> changes;
  std::uint16_t last = 0;
  try {
    for (int i = 0; i < 5000; ++i) {
      const auto status = backend_.ReadPointer();
      if (status.buttons != last) changes.push_back({backend_.elapsed_ms(), status.buttons});
      last = status.buttons;
    }
    FAIL() << "the script never ran out";
  } catch (const ScriptExhausted&) {
  }
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].second, 1);
  // The release comes 20 ms after the press, and shows once the press has shown for 30 ms.
  EXPECT_EQ(changes[1].first - changes[0].first, 30);
  EXPECT_EQ(backend_.status().x, 10);
  // The wait of a second passes before the script counts as run out.
  EXPECT_GE(backend_.elapsed_ms(), 1060);
}

TEST_F(ScriptPlayerTest, KeysQueueAndAreNeverLost) {
  Play("type ab\nkey Up\nkey Delete\nkey Home\nkey End\nkey F10\nkey Tab\nwait 0.5\n");
  // The keys as a script names them.
  auto name_of = [](KeyPress key) {
    for (const auto& entry : kKeyNames)
      if (entry.key == key) return std::string(entry.name);
    return std::string(1, static_cast<char>(key.typed().value_or(U'?')));
  };
  std::string seen;
  try {
    // Reading keys only now and then still sees every key, in order.
    for (int i = 0; i < 2000; ++i) {
      backend_.ReadPointer();
      if (i % 150 == 0)
        for (KeyPress k; !(k = backend_.NextKey()).empty();) seen += name_of(k) + " ";
    }
  } catch (const ScriptExhausted&) {
  }
  EXPECT_EQ(seen, "a b Up Delete Home End F10 Tab ");
}

// Modifiers before a key's name or a character make a chord, as the window reports it: a
// character only with Ctrl, as its key in lower case.
TEST_F(ScriptPlayerTest, ChordsNameTheirModifiers) {
  Play(
      "key Ctrl+Z\nkey Ctrl+Shift+Z\nkey Ctrl+y\nkey Ctrl+Home\nkey Shift+Tab\n"
      "key Alt+Ctrl+Left\nwait 0.2\n");
  const std::vector<KeyPress> expected = {
      KeyPress::Typed(U'z').With(kCtrl),      KeyPress::Typed(U'z').With(kCtrl | kShift),
      KeyPress::Typed(U'y').With(kCtrl),      KeyPress::Named(Key::Home).With(kCtrl),
      KeyPress::Named(Key::Tab).With(kShift), KeyPress::Named(Key::Left).With(kCtrl | kAlt)};
  std::vector<KeyPress> seen;
  try {
    for (int i = 0; i < 5000; ++i)
      if (const KeyPress key = backend_.NextKey(); !key.empty()) seen.push_back(key);
  } catch (const ScriptExhausted&) {
  }
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(seen.front().typed()) << "a chord with Ctrl types nothing";
  for (const char* line : {"key Shift+a", "key Alt+x", "key Ctrl+", "key Ctrl+Nothing",
                           "key Super+Z", "key Ctrl+Space+Z"})
    EXPECT_THROW(ParseScript("s.txt", std::string(line) + "\n"), ScriptError) << line;
}

// Every key a script can name is listed where users read about scripts.
TEST(ScriptKeyNamesTest, TheReadmeListsEveryKeyName) {
  const std::string readme = ReadFile(std::string(ICONBOOK_SOURCE_DIR) + "/README.md");
  for (const auto& entry : kKeyNames)
    EXPECT_NE(readme.find("`" + std::string(entry.name) + "`"), std::string::npos) << entry.name;
}

TEST_F(ScriptPlayerTest, ClockSetsTheTimeOfDayAndWraps) {
  Play("clock 23:59:59\nwait 2\n");
  backend_.ReadPointer();
  EXPECT_NEAR(backend_.MillisecondsSinceMidnight(), 86399000 + 1, 2);
  for (int i = 0; i < 1500; ++i) backend_.ReadPointer();
  EXPECT_LT(backend_.MillisecondsSinceMidnight(), 1000);
}

class ScriptRunTest : public ::testing::Test {
 protected:
  ScratchDirectory dir_;
};

TEST_F(ScriptRunTest, ExitStatusesTellHowTheRunEnded) {
  CopyDeskFiles(dir_.path(),
                {"flipl.pic", "flipr.pic", "up.pic", "down.pic", "pgup.pic", "pgdown.pic",
                 "okay.pic", "cancel.pic", "yes.pic", "no.pic", "jot.mnu"});
  EXPECT_EQ(RunScript(dir_.path(), "wait 0.1\n").status, 3);
  const auto error = RunScript(dir_.path(), "move 1 1\nfly\n");
  EXPECT_EQ(error.status, 2);
  EXPECT_NE(error.output.find("test.script line 2"), std::string::npos) << error.output;
  EXPECT_EQ(RunScript(dir_.path(), "wait 0.1\nclose\n").status, 0);
  fs::remove(dir_.path() / "flipl.pic");
  const auto fatal = RunScript(dir_.path(), "wait 0.1\nclose\n");
  EXPECT_EQ(fatal.status, 1);
  EXPECT_NE(fatal.output.find("iconbook: cannot open picture 'flipl.pic': no such file"),
            std::string::npos)
      << fatal.output;
}

TEST_F(ScriptRunTest, ShotsAreIndexedWithTheCurrentPalette) {
  CopyDeskFiles(dir_.path(),
                {"flipl.pic", "flipr.pic", "up.pic", "down.pic", "pgup.pic", "pgdown.pic",
                 "okay.pic", "cancel.pic", "yes.pic", "no.pic", "jot.mnu"});
  ASSERT_EQ(RunScript(dir_.path(), "wait 0.1\nshot screen.png\nclose\n").status, 0);
  const IndexedImage shot = ReadShot(dir_.path() / "screen.png");
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  ASSERT_EQ(shot.palette.size(), 16u);
  EXPECT_EQ(shot.palette[0], (std::array<std::uint8_t, 3>{255, 255, 255}));
  EXPECT_EQ(shot.palette[15], (std::array<std::uint8_t, 3>{0, 0, 0}));
  EXPECT_EQ(shot.palette[7], (std::array<std::uint8_t, 3>{170, 170, 170}));
  for (int x : {0, 300, 639}) EXPECT_EQ(shot.At(x, 16), 15) << x;
  EXPECT_EQ(shot.At(320, 470), 0);
}

// `type` and `key` take UTF-8: each character one typed key, whatever its script.
TEST_F(ScriptPlayerTest, TypeAndKeyTakeCharactersOfAnyScriptInUtf8) {
  Play("type M\xC3\xBAsica \xE9\x9F\xB3\nkey \xC3\xB1\nkey \xCE\xA9\nwait 0.2\n");
  std::u32string typed;
  try {
    for (int i = 0; i < 5000; ++i)
      if (const auto c = backend_.NextKey().typed()) typed += *c;
  } catch (const ScriptExhausted&) {
  }
  EXPECT_EQ(typed, U"Música 音ñΩ");
  for (const char* line : {"type caf\xE9", "type a\xC2\x85", "key \xC3", "key \xC3\xB1\xC3\xB1"}) {
    EXPECT_THROW(ParseScript("s.txt", std::string(line) + "\n"), ScriptError) << line;
  }
}

}  // namespace
}  // namespace iconbook
