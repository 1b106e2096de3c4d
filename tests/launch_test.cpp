// Launching: the program line of execute.bat, "Exit" and its two answers, and the shell.

#include "commands/launch.h"

#include <gtest/gtest.h>

#include "app/session.h"
#include "machine/dos_path.h"
#include "tests/desk_fixture.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

class LaunchTest : public DeskTest {};

TEST_F(LaunchTest, ProgramLines) {
  fs::create_directories(scratch_.path() / "bats");
  fs::create_directories(scratch_.path() / "exes");
  WriteFile(scratch_.path() / "bats" / "GO.BAT", "");
  WriteFile(scratch_.path() / "bats" / "GO.EXE", "");
  WriteFile(scratch_.path() / "exes" / "go.exe", "");
  const std::string bats = DosPathOf((scratch_.path() / "bats").string());
  const std::string exes = DosPathOf((scratch_.path() / "exes").string());
  const std::string none = DosPathOf((scratch_.path() / "none").string());
  const struct {
    const char* program;
    std::string directory;
    const char* line;
  } rows[] = {
      {"setup.bat", none, "call setup.bat"},
      {"SETUP.BAT", none, "call SETUP.BAT"},
      {"combat", none, "call combat"},
      {"edit.com", bats, "edit.com"},
      {"go", bats, "call go"},
      {"go", exes, "go"},
      {"go", none, "go"},
      // With arguments, a switch or a redirection, as DOS reads the program's name.
      {"setup.bat /x", none, "call setup.bat /x"},
      {"go one \"two\"", bats, "call go one \"two\""},
      {"go/x", bats, "call go/x"},
      {"go>out.txt", bats, "call go>out.txt"},
      {"go x", exes, "go x"},
      {"edit.com x.bat", bats, "edit.com x.bat"},
      {"/x", bats, "/x"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ProgramLine(session().parts, row.program, row.directory), row.line) << row.program;
}

// The look-up of a name too long for the disk finds nothing, as for any missing file.
TEST_F(LaunchTest, AProgramOrDirectoryTooLongForTheDiskIsLookedUpAsMissing) {
  const std::string segment(300, 'x');
  EXPECT_EQ(ProgramLine(session().parts, segment, DosPathOf(scratch_.path().string())), segment);
  EXPECT_EQ(ProgramLine(session().parts, "go", "C:\\" + segment), "go");
}

TEST_F(LaunchTest, TheLookupOfARootDirectoryHoldsTwoBackslashes) {
  // "C:\" and a backslash give C:\\go.*, which still names the root directory.
  EXPECT_EQ(HostPath("C:\\\\tmp"), "/tmp");
}

TEST_F(LaunchTest, TheLaunchFormKeepsDirectoriesAsStored) {
  MakeDesk("P\r\n{\r\nmusic.pic\r\n[\r\n100\r\n100\r\ngames\r\nD:\\GAMES\r\n]\r\n}\r\n");
  Start();
  EXPECT_EQ(LaunchIcon(session().parts, 1), Next::Quit);
  EXPECT_EQ(ReadFile(scratch_.path() / "execute.bat"), "@echo off\r\ncd D:\\GAMES\r\ngames\r\ncd " +
                                                           DosPathOf(scratch_.path().string()) +
                                                           "\r\njot.bat\r\n");
}

// "Are you sure you want to exit?" puts Yes at (240, 244) and No at (352, 244), 48 x 24 each.
TEST_F(LaunchTest, ExitAnsweredYesWritesTheFarewellAndEnds) {
  MakeDesk();
  Start();
  EXPECT_TRUE(Drive("choose File | Exit\nwait 0.1\nclick 260 255\nwait 0.2\n"));
  EXPECT_EQ(ReadFile(scratch_.path() / "execute.bat"), "@echo Have a Nice Day!\r\n");
}

TEST_F(LaunchTest, ExitAnsweredNoWritesNothingAndLeavesTheDesk) {
  MakeDesk();
  WriteFile(scratch_.path() / "execute.bat", "old\r\n");
  Start();
  Drive("wait 0.1\nshot before.png\n");
  EXPECT_FALSE(Drive("choose File | Exit\nwait 0.1\nclick 370 255\nwait 0.2\nshot after.png\n"));
  EXPECT_EQ(ReadFile(scratch_.path() / "execute.bat"), "old\r\n");
  EXPECT_EQ(session().desk.OpenMenu, 0);
  EXPECT_TRUE(
      SameShot(ReadShot(scratch_.path() / "after.png"), ReadShot(scratch_.path() / "before.png")));
}

TEST_F(LaunchTest, DosShellRunsTheShellAndDrawsTheSameDeskAgain) {
  MakeDesk();
  WriteFile(scratch_.path() / "shell.sh", "#!/bin/sh\ntouch shell-ran\n");
  fs::permissions(scratch_.path() / "shell.sh", fs::perms::owner_all);
  ::setenv("COMSPEC", (scratch_.path() / "shell.sh").c_str(), 1);
  Start();
  Drive("rclick 5 470\nwait 0.1\nshot before.png\n");
  Drive("choose File | DOS Shell\nwait 0.2\nshot after.png\n");
  ::unsetenv("COMSPEC");
  EXPECT_TRUE(fs::exists(scratch_.path() / "shell-ran"));
  EXPECT_TRUE(
      SameShot(ReadShot(scratch_.path() / "after.png"), ReadShot(scratch_.path() / "before.png")));
  EXPECT_EQ(session().console.input.PointerShown, 1);
}

// Started from a menu, nobody reads standard error: a shell that cannot start is told on the
// desk, and the desk is there again once the notice is answered.
TEST_F(LaunchTest, AShellThatCannotStartIsToldInANotice) {
  MakeDesk();
  ::setenv("COMSPEC", (scratch_.path() / "no-such-shell").c_str(), 1);
  Start();
  Drive("wait 0.1\nshot before.png\n");
  Drive(
      "choose File | DOS Shell\nwait 0.2\nshot notice.png\nkey Enter\nwait 0.1\nshot after.png\n");
  ::unsetenv("COMSPEC");
  EXPECT_NE(ShownRow(ReadShot(scratch_.path() / "notice.png"), 15).find("Cannot start the shell"),
            std::string::npos);
  EXPECT_EQ(ReadShot(scratch_.path() / "after.png").pixels,
            ReadShot(scratch_.path() / "before.png").pixels);
}

}  // namespace
}  // namespace iconbook
