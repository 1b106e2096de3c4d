#include "app/process_state.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/state.h"
#include "platform/backend.h"
#include "platform/channels.h"
#include "platform/screen.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

// A run that failed halfway leaves its output open, its drawing on the screen and its backend
// set; the next start must see none of it, and the output must not be lost.
TEST(ProcessStateTest, AResetLeavesNothingOfTheRunBefore) {
  ScratchDirectory scratch;
  HeadlessBackend backend;
  SetActiveBackend(&backend);
  SetGraphicsMode();
  FillBox(10, 10, 20, 20, 9);
  SetPaletteEntry(9, 0x3F0000u);
  state.CurrentPage = 4;
  OpenChannel("half.txt", 7, ChannelMode::Output);
  WriteLine(7, "written");

  ResetProcessState();

  EXPECT_EQ(FreeChannel(), 1);
  EXPECT_EQ(ReadFile(scratch.path() / "half.txt"), "written\r\n");
  EXPECT_EQ(state.CurrentPage, 0);
  const Framebuffer& screen = Screen();
  EXPECT_TRUE(
      std::all_of(screen.pixels.begin(), screen.pixels.end(), [](auto p) { return p == 0; }));
  EXPECT_EQ(screen.palette[9], 0u);
  EXPECT_EQ(ReportOf([] { ActiveBackend(); }), "no display backend was started");
}

}  // namespace
}  // namespace iconbook
