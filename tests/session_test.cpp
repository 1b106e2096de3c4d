// Each start of the launcher is a session of its own: what one start did and left open is
// written, closed and gone when it ends, and the next start begins from nothing of it.

#include "app/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "machine/channels.h"
#include "tests/test_support.h"
#include "video/screen.h"

namespace iconbook {
namespace {

TEST(SessionTest, ANewStartSeesNothingOfTheOneBefore) {
  ScratchDirectory scratch;
  HeadlessBackend backend;
  // A start that fails halfway, its output open and its drawing on the screen.
  try {
    Session failed(backend);
    SetGraphicsMode(failed.console.screen, failed.console.backend);
    FillBox(failed.console.screen, 10, 10, 20, 20, 9);
    SetPaletteEntry(failed.console.screen, 9, 0x3F0000u);
    failed.desk.page.CurrentPage = 4;
    OpenChannel(failed.console.machine, "half.txt", 7, ChannelMode::Output);
    WriteLine(failed.console.machine, 7, "written");
    EXPECT_EQ(backend.screen(), &failed.console.screen);
    throw std::runtime_error("the start fails");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(backend.screen(), nullptr);
  EXPECT_EQ(ReadFile(scratch.path() / "half.txt"), "written\r\n");

  Session next(backend);
  EXPECT_EQ(backend.screen(), &next.console.screen);
  EXPECT_EQ(FreeChannel(next.console.machine), 1);
  EXPECT_EQ(next.desk.page.CurrentPage, 0);
  EXPECT_TRUE(std::all_of(next.console.screen.pixels.begin(), next.console.screen.pixels.end(),
                          [](auto p) { return p == 0; }));
  EXPECT_EQ(next.console.screen.palette[9], 0u);
}

}  // namespace
}  // namespace iconbook
