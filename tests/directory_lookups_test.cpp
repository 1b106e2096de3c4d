// A program line planned from outside its directory, with every answer kept for the look, is
// planned as the cycle plans it from inside: the same file, the same way, the same words, and
// the same commands found on PATH.

#include "runner/directory_lookups.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/file_calls.h"
#include "host/host_files.h"
#include "machine/dos_path.h"
#include "runner/program_line.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

// What a plan says, all of it, for comparing two.
std::string Described(const ProgramPlan& plan) {
  std::string text = std::to_string(static_cast<int>(plan.way)) + "|" + plan.name + "|" +
                     plan.file + "|" + plan.tail + "|" + plan.shell_line + "|" +
                     plan.failure.Text();
  for (const std::string& argument : plan.arguments) text += "|" + argument;
  return text;
}

// Changes to the directory while it lives, as the cycle does before it plans a line.
class InDirectory {
 public:
  explicit InDirectory(const fs::path& directory) : previous_(fs::current_path()) {
    fs::current_path(directory);
  }
  ~InDirectory() { fs::current_path(previous_); }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  fs::path previous_;
};

class DirectoryLookupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    icon_ = desk_.path() / "icon";
    fs::create_directories(icon_ / "sub");
    fs::create_directories(icon_ / "DIR.COM");
    for (const char* name : {"tool", "my game", "BOTH", "both", "sub/Prog"}) Make(name, true);
    for (const char* name : {"GO.BAT", "game.exe", "readme.txt", "a;touch PWNED.exe", "Tail.Com"})
      Make(name, false);
    fs::create_symlink("tool", icon_ / "link");
    fs::create_symlink("nowhere", icon_ / "dangling");
  }
  void Make(const std::string& name, bool executable) {
    WriteFile(icon_ / name, "#!/bin/sh\n");
    fs::permissions(icon_ / name, executable ? fs::perms::owner_all
                                             : fs::perms::owner_read | fs::perms::owner_write);
  }

  ScratchDirectory desk_;  // the current directory, as the desk's is the launcher's
  fs::path icon_;
};

TEST_F(DirectoryLookupsTest, ALinePlannedFromOutsideItsDirectoryIsPlannedAsFromInside) {
  const std::string segment(300, 'n');
  const std::string here = DosPathOf(icon_.string());
  const std::vector<std::string> lines = {
      "tool -x  y",
      "TOOL",
      "Tool \"a b\"",
      "my game",
      "My Game -x",
      "both",
      "Both",
      "go",
      "call GO /q",
      "GAME /fast",
      "tail/x  /y",
      "TAIL.COM a",
      "readme.txt",
      "a;touch PWNED.exe",
      "sub\\prog -x",
      "SUB/PROG",
      "sub",
      "link",
      "dangling",
      "dir",
      "DIR.COM",
      here + "\\TOOL",
      "..\\icon\\go",
      "C:..\\ICON\\GAME",
      "D:\\tool",
      "/usr/bin/touch X",
      "C:\\usr\\bin\\TOUCH",
      "echo hi > out.txt",
      "nothing-here -x",
      "",
      "  \t ",
      "call ",
      segment,
      segment + " -x",
      "C:\\" + segment + "\\go",
      "sub/" + segment + "/tool",
  };
  std::vector<std::string> inside;
  {
    const InDirectory in(icon_);
    for (const std::string& line : lines) inside.push_back(Described(PlanProgramLine(line)));
  }
  // From the directory as a relative and as an absolute path; the second time round from the
  // answers the first one kept.
  for (const std::string& directory : {std::string("icon"), icon_.string()}) {
    HostLookups lookups;
    for (int round = 1; round <= 2; ++round) {
      for (std::size_t i = 0; i < lines.size(); ++i) {
        DirectoryFiles files(lookups, directory);
        EXPECT_EQ(Described(PlanProgramLine(lines[i], files)), inside[i])
            << directory << ", round " << round << ": " << lines[i].substr(0, 40);
      }
    }
  }
  EXPECT_EQ(fs::current_path(), desk_.path());
}

TEST_F(DirectoryLookupsTest, ACommandIsFoundOnPathAsFromInsideItsDirectory) {
  const char* before = std::getenv("PATH");
  const std::string kept = before != nullptr ? before : "";
  // An empty entry is the directory itself, a relative one is taken from it.
  ::setenv("PATH", "/usr/bin::sub:/bin", 1);
  const std::vector<std::string> commands = {"sh",       "tool",   "Prog", "prog", "readme.txt",
                                             "sub/Prog", "./tool", "nope", "link", "dangling"};
  std::vector<bool> inside;
  {
    const InDirectory in(icon_);
    for (const std::string& command : commands)
      inside.push_back(command.find('/') != std::string::npos ? IsExecutableFile(command)
                                                              : !FindOnPath(command).empty());
  }
  HostLookups lookups;
  DirectoryFiles files(lookups, icon_.string());
  for (std::size_t i = 0; i < commands.size(); ++i)
    EXPECT_EQ(files.CommandFound(commands[i]), inside[i]) << commands[i];
  ::setenv("PATH", kept.c_str(), 1);
}

TEST_F(DirectoryLookupsTest, ADirectoryIsEnteredWhenItIsOneThisUserMaySearch) {
  HostLookups lookups;
  EXPECT_TRUE(lookups.CanEnter(icon_.string()));
  EXPECT_TRUE(lookups.CanEnter("icon"));
  EXPECT_FALSE(lookups.CanEnter((icon_ / "tool").string()));
  EXPECT_FALSE(lookups.CanEnter((icon_ / "gone").string()));
  // A fault of the disk reaches the look as one, never as a directory found.
  SetFileCallFault(FileCallFault{FileCall::Access, FileCallFault::kEveryCall, EIO});
  HostLookups faulty;
  EXPECT_FALSE(faulty.CanEnter(icon_.string()));
  SetFileCallFault(std::nullopt);
}

// A failed look-up that does not say "not there" is never taken for a missing file.
TEST_F(DirectoryLookupsTest, ALookUpOrListingThatFailsEndsTheRunWithAReport) {
  const std::string icon = icon_.string();
  const struct {
    FileCallFault fault;
    std::string report;
  } rows[] = {
      {{FileCall::Stat, FileCallFault::kEveryCall, EIO, "/Nope"},
       "cannot look for '" + icon + "/Nope': Input/output error"},
      {{FileCall::List, 1, EACCES}, "cannot list '" + icon + "': Permission denied"},
      {{FileCall::List, 2, EIO}, "cannot list '" + icon + "': Input/output error"},
  };
  for (const auto& row : rows) {
    SetFileCallFault(row.fault);
    HostLookups lookups;
    DirectoryFiles files(lookups, icon);
    EXPECT_EQ(ReportOf([&] { files.HostPath("Nope"); }), row.report);
    SetFileCallFault(std::nullopt);
  }
}

}  // namespace
}  // namespace iconbook
