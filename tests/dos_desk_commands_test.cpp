// On a DOS desk the directories an icon keeps are the ones DOS sees through the drives of the
// desk's dosbox.conf: the current directory, typed and altered host paths, dropped DOS
// programs, the directory execute.bat comes back to, and the look-up for "call".

#include <gtest/gtest.h>

#include <filesystem>

#include "app/session.h"
#include "commands/drop_commands.h"
#include "machine/dos_drives.h"
#include "tests/book_commands_fixture.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

constexpr int kClockEntry = 2;

std::string Page(const std::string& title, const std::string& icons = "") {
  return title + "\r\n{\r\n" + icons + "}\r\n";
}
std::string Icon(const std::string& program, const std::string& directory) {
  return "music.pic\r\n[\r\n 40 \r\n 40 \r\n" + program + "\r\n" + directory + "\r\n]\r\n";
}

class DosDeskCommandsTest : public BookCommandsTest {
 protected:
  // C: is the desk itself, D: its folder work.
  void MakeDosDesk(const std::string& book) {
    MakeDesk(book, 1);
    fs::create_directories(Work() / "BIN");
    WriteFile(scratch_.path() / "dosbox.conf",
              "[autoexec]\nmount c " + scratch_.path().string() + "\nmount d work\n");
  }
  fs::path Work() const { return scratch_.path() / "work"; }
};

TEST_F(DosDeskCommandsTest, AddAnIconKeepsTheDirectoriesDosSees) {
  const std::string add =
      "choose Icon | Add an Icon\nwait 0.1\n" + Pick(kClockEntry) + Answer("clockwork");
  const struct {
    const char* what;
    std::string answers;
    std::string stored;
  } rows[] = {
      {"Esc: the desk, as its drive names it", "key Esc\nwait 0.1\n", "C:\\"},
      {"nothing typed", "key Enter\nwait 0.1\n", "C:\\"},
      {"a host path on a drive", Answer(Work().string() + "/BIN/"), "D:\\BIN"},
      {"a host path on no drive", Answer("/usr"), "/usr"},
      {"a DOS path", Answer("d:\\bin"), "d:\\bin"},
      {"a DOS path not there, kept", Answer("D:\\NOPE") + kUseAnyway, "D:\\NOPE"},
      {"a drive not there, kept", Answer("Q:\\") + kUseAnyway, "Q:\\"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    NewSession();
    MakeDosDesk(Page("P1"));
    Start();
    Drive(add + row.answers + kClickYes + kSettle);
    ASSERT_EQ(session().desk.page.IconCount, 1);
    EXPECT_EQ(session().desk.page.IconDirectory[1], row.stored);
  }

  // Altered to a host path on a drive: that drive's path.
  Drive("choose Icon | Alter an Icon's Properties\nwait 0.1\n" + Pick(1) + kClickYes +
        "key Enter\nwait 0.1\n" + Answer(Work().string()) + kSettle);
  EXPECT_EQ(session().desk.page.IconDirectory[1], "D:\\");

  // A desk that no drive reaches keeps its host path, and says so.
  NewSession();
  MakeDesk(Page("P1"), 1);
  WriteFile(scratch_.path() / "dosbox.conf", "[autoexec]\nmount c " + Work().string() + "\n");
  Start();
  Drive(add + "key Esc\nwait 0.1\nshot told.png\n" + kClickOkay + kClickYes + kSettle);
  EXPECT_NE(DialogText("told.png").find("No drive of dosbox.conf holds the desk"),
            std::string::npos)
      << DialogText("told.png");
  EXPECT_EQ(session().desk.page.IconDirectory[1], fs::canonical(scratch_.path()).string());
}

TEST_F(DosDeskCommandsTest, ExecuteBatComesBackToTheDeskAsDosNamesItAndCallsABatchFileDosFinds) {
  MakeDosDesk(Page("P1", Icon("go", "D:\\BIN")));
  WriteFile(Work() / "BIN" / "go.bat", "@echo off\r\n");
  Start();
  Drive("dclick 50 50\nwait 0.2\n");
  EXPECT_EQ(ReadFile(scratch_.path() / "execute.bat"),
            "@echo off\r\ncd D:\\BIN\r\ncall go\r\ncd C:\\\r\njot.bat\r\n");
}

TEST_F(DosDeskCommandsTest, ADroppedDosProgramOnADriveIsKeptAsDosReachesIt) {
  MakeDosDesk(Page("P1"));
  WriteFile(Work() / "BIN" / "Game.exe", "");
  WriteFile(Work() / "BIN" / "My Game.exe", "");
  WriteFile(Work() / "BIN" / "notes.txt", "");
  const std::optional<DosDrives> drives = DeskDrives(scratch_.path().string());
  ASSERT_TRUE(drives.has_value());
  const struct {
    fs::path file;
    std::string program;
    std::string directory;
  } rows[] = {
      {Work() / "BIN" / "Game.exe", "GAME.EXE", "D:\\BIN"},
      {Work() / "BIN" / "My Game.exe", "MYGAME~1.EXE", "D:\\BIN"},
      // Opened on the host by xdg-open: a host line, in its host directory.
      {Work() / "BIN" / "notes.txt", "/usr/bin/xdg-open " + (Work() / "BIN" / "notes.txt").string(),
       (Work() / "BIN").string()},
  };
  for (const auto& row : rows) {
    const DropPlan plan = PlanDrop(row.file.string(), &*drives, "/usr/bin/xdg-open");
    EXPECT_EQ(plan.program, row.program) << row.file;
    EXPECT_EQ(plan.directory, row.directory) << row.file;
  }
}

}  // namespace
}  // namespace iconbook
