// Without a display the window refuses to run unseen: one line of report and status 1, at once.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/test_support.h"

namespace iconbook {
namespace {

ProgramResult RunDesk(const ScratchDirectory& dir, const std::vector<std::string>& environment) {
  // timeout's status 124 tells a launcher that ran on, unseen.
  std::vector<std::string> argv = {"timeout",        "10", "env", "-u", "WAYLAND_DISPLAY", "-u",
                                   "SDL_VIDEODRIVER"};
  argv.insert(argv.end(), environment.begin(), environment.end());
  argv.push_back("ASAN_OPTIONS=detect_leaks=0");
  argv.push_back(ICONBOOK_DESK_BINARY);
  return RunProgram(dir.path(), argv);
}

TEST(NoDisplayTest, TheWindowEndsWithOneLineAndStatusOne) {
  const struct {
    std::vector<std::string> environment;
    const char* report;
  } rows[] = {
      {{"-u", "DISPLAY"},
       "iconbook: cannot open the window: there is no display (DISPLAY is not set)\n"},
      {{"DISPLAY=:59999"},
       "iconbook: cannot open the window: the display ':59999' cannot be reached\n"},
  };
  for (const auto& row : rows) {
    ScratchDirectory dir;
    const ProgramResult run = RunDesk(dir, row.environment);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output, row.report);
  }
}

TEST(NoDisplayTest, ADriverNamedOnPurposeIsUsedEvenIfItShowsNothing) {
  ScratchDirectory dir;
  CopyDeskFiles(dir.path(),
                {"flipl.pic", "flipr.pic", "up.pic", "down.pic", "pgup.pic", "pgdown.pic",
                 "okay.pic", "cancel.pic", "yes.pic", "no.pic", "jot.mnu"});
  WriteFile(dir.path() / "cpg.~~", "1\r\n");
  // The offscreen driver leaves each frame it shows in a picture file: once the first is there
  // the desk runs, and a SIGTERM closes it normally. Status 99: it ended unasked before that.
  const std::string run_until_shown =
      "\"$0\" & desk=$!; "
      "until ls SDL_window*.bmp > /dev/null 2>&1; do "
      "kill -0 $desk 2> /dev/null || { wait $desk; echo \"ended by itself: $?\"; exit 99; }; "
      "sleep 0.05; done; "
      "kill -TERM $desk; wait $desk";
  const ProgramResult run =
      RunProgram(dir.path(), {"timeout", "120", "env", "-u", "DISPLAY", "SDL_VIDEODRIVER=offscreen",
                              "SDL_VIDEO_OFFSCREEN_SAVE_FRAMES=1", "ASAN_OPTIONS=detect_leaks=0",
                              "sh", "-c", run_until_shown, ICONBOOK_DESK_BINARY});
  // The SIGTERM closed it normally: the shutdown wrote cpg.~~.
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadFile(dir.path() / "cpg.~~"), " 1 \r\n");
}

}  // namespace
}  // namespace iconbook
