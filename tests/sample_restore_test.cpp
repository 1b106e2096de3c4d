// `iconbook --sample` and `--sample-pages` on a desk that has lost some of the sample: the
// pictures and the menus come back beside what the user has, the book untouched; the sample's
// pages come after the user's, shown at the next start, and Undo takes them back.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

class SampleRestoreTest : public ::testing::Test {
 protected:
  SampleRestoreTest() : desk_(dir_.path() / "desk") {
    fs::create_directories(desk_);
    WriteFile(desk_ / "book.dat", kBook);
    WriteFile(desk_ / "jot.mnu", kOwnMenu);
    WriteFile(desk_ / "clock.pic", "drawn by the user");
  }
  ProgramResult Iconbook(const std::string& option) {
    return RunProgram(dir_.path(), {ICONBOOK_BINARY, option, desk_.string()});
  }
  static constexpr const char* kBook =
      "Mine\r\n{\r\nown.pic\r\n[\r\n 1 \r\n 2 \r\nmine\r\nC:\\\r\n]\r\n}";
  static constexpr const char* kOwnMenu = "1\r\nFile\r\n1\r\nExit\r\n";
  ScratchDirectory dir_;
  fs::path desk_;
};

TEST_F(SampleRestoreTest, PicturesAndMenusComeBackBesideTheUsersAndTheBookStays) {
  const ProgramResult run = Iconbook("--sample");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("put back 21 pictures: calc.pic, cancel.pic,"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("kept your own clock.pic"), std::string::npos) << run.output;
  EXPECT_EQ(ReadFile(desk_ / "book.dat"), kBook);
  EXPECT_EQ(ReadFile(desk_ / "clock.pic"), "drawn by the user");
  EXPECT_EQ(ReadFile(desk_ / "terminal.pic"),
            ReadFile(fs::path(ICONBOOK_DESK_DIR) / "terminal.pic"));
  EXPECT_EQ(ReadFile(desk_ / "jot.mnu"), ReadFile(fs::path(ICONBOOK_DESK_DIR) / "jot.mnu"));
  EXPECT_EQ(ReadFile(desk_ / "jot.bak"), kOwnMenu);
  // Again: nothing more to do, and the user's menu kept once is not written over.
  const ProgramResult again = Iconbook("--sample");
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(again.output.find("put back"), std::string::npos) << again.output;
  EXPECT_EQ(ReadFile(desk_ / "jot.bak"), kOwnMenu);
  EXPECT_FALSE(fs::exists(desk_ / "jot-2.bak"));
  EXPECT_EQ(ReadFile(desk_ / "book.dat"), kBook);
}

TEST_F(SampleRestoreTest, TheSamplePagesFollowTheUsersAndUndoTakesThemBack) {
  const ProgramResult run = Iconbook("--sample-pages");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("pages 2 to 4"), std::string::npos) << run.output;
  const std::string book = ReadFile(desk_ / "book.dat");
  ASSERT_EQ(book.rfind(std::string(kBook) + "\r\nTerminal - Editor - Files\r\n", 0), 0u) << book;
  EXPECT_EQ(book.find("%HOME%"), std::string::npos) << "the user's places are in the pages";
  EXPECT_EQ(ReadFile(desk_ / "jot.mnu"), kOwnMenu) << "the menus are the user's own";
  EXPECT_FALSE(fs::exists(desk_ / "jot.bak"));
  EXPECT_TRUE(fs::exists(desk_ / "terminal.pic")) << "the pages' pictures are there";
  const ProgramResult start =
      RunScript(desk_, "wait 0.1\nshot page.png\nkey Ctrl+Z\nwait 0.2\nclose\nwait 0.1\n");
  EXPECT_EQ(start.status, 0) << start.output;
  EXPECT_EQ(ReadFile(desk_ / "book.dat"), kBook);
  // That start opened on the first of the sample's pages.
  GlyphReading how;
  how.any_ink = true;
  const std::string top = CellsText(PixelsOf(ReadShot(desk_ / "page.png")), 1, 1, 80, how);
  EXPECT_NE(top.find("Terminal - Editor - Files"), std::string::npos) << top;
}

// A desk that lost its menus gets the sample's with the pages, and starts.
TEST_F(SampleRestoreTest, ADeskWithoutMenusGetsTheSamplesWithThePages) {
  fs::remove(desk_ / "jot.mnu");
  const ProgramResult run = Iconbook("--sample-pages");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadFile(desk_ / "jot.mnu"), ReadFile(fs::path(ICONBOOK_DESK_DIR) / "jot.mnu"));
  EXPECT_EQ(RunScript(desk_, "wait 0.1\nclose\nwait 0.1\n").status, 0);
}

TEST_F(SampleRestoreTest, ADeskInUseOrMissingIsRefused) {
  const int fd = ::open(desk_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  const ProgramResult in_use = Iconbook("--sample-pages");
  ::close(fd);
  EXPECT_EQ(in_use.status, 1);
  EXPECT_NE(in_use.output.find("is in use by another iconbook"), std::string::npos)
      << in_use.output;
  EXPECT_EQ(ReadFile(desk_ / "book.dat"), kBook);
  const ProgramResult missing =
      RunProgram(dir_.path(), {ICONBOOK_BINARY, "--sample", (dir_.path() / "nowhere").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("does not exist"), std::string::npos) << missing.output;
}

}  // namespace
}  // namespace iconbook
