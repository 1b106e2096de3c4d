// Notes on the top row in place of the page title: what the icon under the resting pointer
// runs, the directory "Run..." lists, where the window's screenshot went; and that the title
// comes back when each is done with.

#include <gtest/gtest.h>

#include <cmath>

#include "base/text.h"
#include "base/text_decoding.h"
#include "desk/hover_title.h"
#include "desk/top_row_note.h"
#include "machine/dos_path.h"
#include "platform/backend.h"
#include "tests/desk_fixture.h"

namespace iconbook {
namespace {

const std::string kBook =
    "Tunes\r\n{\r\nmusic.pic\r\n[\r\n100\r\n100\r\nxmms2 --play\r\nC:\\home\\ann\\Music\r\n]\r\n"
    "clock.pic\r\n[\r\n300\r\n100\r\n\r\n\r\n]\r\n}\r\n";
constexpr const char* kNote = "xmms2 --play in C:\\home\\ann\\Music";

class TopRowNotesTest : public DeskTest {
 protected:
  // The top row right of the flip buttons, where the title and the notes stand.
  std::string TopRow(const std::string& shot) const {
    return Trim(ShownRow(ReadShot(scratch_.path() / shot), 1).substr(35));
  }
  void StartDesk() {
    NewSession();
    MakeDesk(kBook);
    Start();
    desk_ = session().console.screen.pixels;
  }
  ScreenPixels desk_{};
};

// The pointer resting on an icon for half a second shows what it runs, until it leaves the
// icon, a key is pressed or a menu opens; then the title is back as it was drawn.
TEST_F(TopRowNotesTest, TheIconUnderTheRestingPointerSaysWhatItRuns) {
  const struct {
    const char* script;
    const char* shown;  // the top row at the end; "" for the title
    bool desk_as_drawn;
  } rows[] = {
      {"move 110 110\nwait 0.6\n", kNote, false},
      {"move 110 110\nwait 0.3\n", "", true},
      {"move 50 300\nwait 1\n", "", true},
      {"move 110 110\nwait 0.3\nmove 120 120\nwait 0.3\n", kNote, false},
      {"move 110 110\nwait 0.6\nmove 200 300\nwait 0.1\n", "", true},
      {"move 110 110\nwait 0.6\nkey Esc\nwait 1\n", "", true},
      {"move 110 110\nwait 0.6\nmove 200 300\nwait 0.1\nmove 110 110\nwait 0.6\n", kNote, false},
      {"move 310 110\nwait 0.6\n", "(no program)", false},
      // The File menu opens: the title is back beside its pull-down.
      {"move 110 110\nwait 0.6\nclick 40 8\nwait 0.1\n", "", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.script);
    StartDesk();
    Drive(std::string(row.script) + "shot top.png\n");
    EXPECT_EQ(TopRow("top.png"), *row.shown != '\0' ? row.shown : "Tunes");
    if (row.desk_as_drawn) {
      EXPECT_TRUE(SamePixels(session().console.screen.pixels, desk_));
    }
  }
}

// Only a pointer resting on an icon asks the window to wake it, once, half a second on.
TEST_F(TopRowNotesTest, NoTimerRunsWhileThePointerIsElsewhere) {
  StartDesk();
  Drive("move 50 300\nmove 60 310\nmove 400 400\nwait 1\n");
  EXPECT_TRUE(backend_.wake_requests().empty());
  Drive("move 110 110\n");
  const double rested = backend_.elapsed_ms();
  Drive("move 111 111\nwait 1\nmove 50 300\nwait 1\n");
  ASSERT_EQ(backend_.wake_requests().size(), 1u);
  EXPECT_NEAR(backend_.wake_requests()[0], rested + 500, 25);
}

// The window sleeps until the wake-up asked for and the loop then passes once more: the note is
// due at that very moment, whatever the clock reads. Rested at some milliseconds, half a second
// added in seconds and the wake-up in milliseconds differ in their last bit; the note then
// waited for the next input. Those are the rests tried.
TEST_F(TopRowNotesTest, TheNoteIsDueWhenTheWakeUpItAskedForComes) {
  StartDesk();
  const auto bits_differ = [](double rest_ms) {
    const double woken_ms = std::ceil((rest_ms / 1000.0 + 0.5) * 1000.0);
    return woken_ms / 1000.0 - rest_ms / 1000.0 < 0.5;
  };
  for (int trial = 0; trial < 20; ++trial) {
    FollowHover(session().desk, 400, 400, true);
    double rest = backend_.elapsed_ms() + 1;
    while (!bits_differ(rest)) ++rest;
    backend_.Advance(rest - backend_.elapsed_ms());
    FollowHover(session().desk, 110, 110, true);
    ASSERT_FALSE(backend_.wake_requests().empty());
    // The window's clock counts whole milliseconds: it wakes at the first one not before.
    backend_.Advance(std::ceil(backend_.wake_requests().back()) - backend_.elapsed_ms());
    FollowHover(session().desk, 110, 110, true);
    ASSERT_TRUE(session().desk.hover.shown)
        << "rested at " << rest << " ms, woken at " << backend_.elapsed_ms() << " ms";
  }
}

TEST(HoverNoteTest, LongLinesAreCutSoBothPartsShow) {
  const struct {
    const char* program;
    const char* directory;
    int cells;
    const char32_t* note;
  } rows[] = {
      {"vi", "C:\\tmp", 40, U"vi in C:\\tmp"},
      {"vi", "", 40, U"vi"},
      {"", "C:\\tmp", 40, U"(no program) in C:\\tmp"},
      {"abcdefghijklmnopqrstuvwxyz", "C:\\tmp", 20, U"abcdefghi\u00BB in C:\\tmp"},
      {"vi", "C:\\one\\two\\three\\four", 20, U"vi in \u00BBwo\\three\\four"},
      {"abcdefghijklmnopqrstuvwxyz", "C:\\one\\two\\three\\four", 20,
       U"abcdefg\u00BB in \u00BBee\\four"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(HoverNote(row.program, row.directory, row.cells), row.note)
        << row.program << " " << row.directory;
    EXPECT_LE(HoverNote(row.program, row.directory, row.cells).size(),
              static_cast<std::size_t>(row.cells));
  }
}

// While "Run..." lists a directory the top row names it; the title comes back after.
TEST_F(TopRowNotesTest, RunShowsTheDirectoryItLists) {
  StartDesk();
  const std::string here = DosPathOf(scratch_.path().string());
  Drive(
      "choose File | Run...\nwait 0.1\nshot list.png\nkey Esc\nwait 0.1\nkey Enter\nwait 0.1\n"
      "shot after.png\n");
  const std::string shown = TopRow("list.png");
  EXPECT_EQ(shown.rfind("Run... in ", 0), 0u) << shown;
  // A long directory keeps its end.
  const std::string end = here.substr(here.size() - 12);
  EXPECT_EQ(shown.substr(shown.size() - end.size()), end) << shown;
  EXPECT_EQ(TopRow("after.png"), "Tunes");
}

// The window's F12: the top row says where the picture went, until the next key.
TEST_F(TopRowNotesTest, AScreenshotSaysWhereItWent) {
  const ScopedVariable home("HOME", "/home/ann");
  const struct {
    ScreenshotResult result;
    const char* shown;
  } rows[] = {
      {{"/home/ann/Pictures/iconbook-20261224-101530.png", ""},
       "Saved ~/Pictures/iconbook-20261224-101530.png"},
      {{"/home/ann/Bilder/Bildschirmfotos/iconbook-20261224-101530.png", ""},
       "Saved \xAF"
       "hirmfotos/iconbook-20261224-101530.png"},
      {{"/home/ann/Pictures/x.png", "no space left on device"},
       "Screenshot not saved: no space left on device"},
      {{"/home/ann/Pictures/x.png", "permission denied for this directory"},
       "Screenshot not saved: permission denied for \xAF"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shown);
    StartDesk();
    backend_.TookScreenshot(row.result);
    Drive("wait 0.1\nshot note.png\nkey Esc\nwait 0.1\nshot after.png\n");
    GlyphReading how;
    how.any_ink = true;
    how.extra = "\xAF";
    const IndexedImage note = ReadShot(scratch_.path() / "note.png");
    EXPECT_EQ(Trim(CellsText(PixelsOf(note), 1, 36, 80, how)), row.shown);
    EXPECT_EQ(TopRow("after.png"), "Tunes");
  }
}

}  // namespace
}  // namespace iconbook
