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
  const ProgramResult run =
      RunProgram(dir.path(),
                 {"timeout", "-s", "TERM", "1", "env", "-u", "DISPLAY", "SDL_VIDEODRIVER=offscreen",
                  "ASAN_OPTIONS=detect_leaks=0", ICONBOOK_DESK_BINARY});
  // It ran until timeout's SIGTERM, which then closed it normally: the shutdown wrote cpg.~~.
  EXPECT_EQ(run.status, 124) << run.output;
  EXPECT_EQ(ReadFile(dir.path() / "cpg.~~"), " 1 \r\n");
}

}  // namespace
}  // namespace iconbook
