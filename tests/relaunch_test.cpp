// The relaunch cycle end to end: iconbook starts the launcher, a double click writes
// execute.bat, the program runs in its directory, and the launcher comes back on the same page.

#include <gtest/gtest.h>

#include "machine/dos_path.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

class RelaunchTest : public ::testing::Test {
 protected:
  ScratchDirectory dir_;
};

TEST_F(RelaunchTest, ADoubleClickRunsTheProgramAndTheLauncherReturnsOnTheSamePage) {
  const fs::path desk = dir_.path() / "desk";
  const fs::path work = dir_.path() / "work";
  fs::create_directories(work);
  // The program is a script in the icon's directory, started by its bare name.
  WriteFile(work / "marker", "#!/bin/sh\necho ran > marker.txt\n");
  fs::permissions(work / "marker", fs::perms::owner_all);
  fs::create_directories(desk);
  for (const auto& entry : fs::directory_iterator(ICONBOOK_DESK_DIR))
    fs::copy_file(entry.path(), desk / entry.path().filename());
  WriteFile(desk / "book.dat",
            "One\r\n{\r\n}\r\nTwo\r\n{\r\nmusic.pic\r\n[\r\n100\r\n100\r\nmarker\r\n" +
                DosPathOf(work.string()) + "\r\n]\r\n}\r\n");
  WriteFile(desk / "cpg.~~", "2\r\n");
  WriteFile(dir_.path() / "first.script", "wait 0.1\ndclick 110 110\nwait 0.5\n");
  WriteFile(dir_.path() / "second.script", "wait 0.1\nshot again.png\nclose\nwait 0.1\n");
  const auto result = RunProgram(dir_.path(), {ICONBOOK_BINARY, "--script", "first.script",
                                               "--script", "second.script", desk.string()});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(ReadFile(work / "marker.txt"), "ran\n");
  EXPECT_EQ(ReadFile(desk / "cpg.~~"), " 2 \r\n");
  EXPECT_NE(ReadFile(desk / "book.dat").find("Two"), std::string::npos);
  const IndexedImage shot = ReadShot(desk / "again.png");
  ASSERT_EQ(shot.width, 640);
  // The page title "Two" sits around column 60, the icon at (100, 100).
  bool title = false;
  for (int x = 464; x < 488; ++x)
    for (int y = 0; y < 14; ++y) title = title || shot.At(x, y) == 15;
  EXPECT_TRUE(title);
  bool icon = false;
  for (int x = 100; x < 132; ++x) icon = icon || shot.At(x, 116) != 0;
  EXPECT_TRUE(icon);
}

TEST_F(RelaunchTest, TheFarewellEndsTheCycleAndAFailingLauncherStopsIt) {
  const fs::path desk = dir_.path() / "desk";
  WriteFile(dir_.path() / "exit.script",
            "wait 0.1\nchoose File | Exit\nwait 0.1\nclick 260 255\nwait 0.5\n");
  auto result =
      RunProgram(dir_.path(), {ICONBOOK_BINARY, "--script", "exit.script", desk.string()});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("Have a Nice Day!"), std::string::npos) << result.output;
  WriteFile(desk / "flipl.pic", "");
  result = RunProgram(dir_.path(), {ICONBOOK_BINARY, "--script", "exit.script", "--script",
                                    "exit.script", desk.string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.output.find("flipl.pic"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace iconbook
