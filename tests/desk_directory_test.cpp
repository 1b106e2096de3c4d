// The desk directory as iconbook starts on it: filled from the sample desk only when new,
// never two launchers at once, and a clear word when the sample desk is missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "host/file_calls.h"
#include "machine/dos_path.h"
#include "runner/relaunch_cycle.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

const char* const kExitScript = "wait 0.1\nchoose File | Exit\nwait 0.1\nclick 260 255\nwait 0.5\n";

std::set<std::string> NamesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

void CopySampleDesk(const fs::path& desk, bool upper_case) {
  fs::create_directories(desk);
  for (const auto& entry : fs::directory_iterator(ICONBOOK_DESK_DIR)) {
    const std::string name = entry.path().filename();
    fs::copy_file(entry.path(), desk / (upper_case ? ToUpper(name) : name));
  }
}

// The items of a menu file: after the number of menus, each menu's title, its number of items
// and the items, a line each.
std::vector<std::string> MenuItems(const std::string& menu) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < menu.size();) {
    const std::size_t end = std::min(menu.find('\n', at), menu.size());
    lines.push_back(Trim(menu.substr(at, end - at)));
    at = end + 1;
  }
  std::vector<std::string> items;
  for (std::size_t title = 1; title + 1 < lines.size();) {
    const std::size_t count = std::stoul(lines[title + 1]);
    for (std::size_t j = 0; j < count; ++j) items.push_back(lines.at(title + 2 + j));
    title += 2 + count;
  }
  return items;
}

class DeskDirectoryTest : public ::testing::Test {
 protected:
  ProgramResult Exit(const fs::path& desk) {
    WriteFile(dir_.path() / "exit.script", kExitScript);
    return RunProgram(dir_.path(), {ICONBOOK_BINARY, "--script", "exit.script", desk.string()});
  }
  ScratchDirectory dir_;
};

TEST_F(DeskDirectoryTest, OnlyANewDeskIsFilledFromTheSample) {
  const struct {
    const char* what;
    void (*make)(const fs::path& desk);
    const char* book;  // the book file afterwards, by that name; nullptr: the sample's
    const char* book_name;
    const char* absent;  // a file that must still be missing afterwards
  } cases[] = {
      {"a desk of DOS names",
       [](const fs::path& d) {
         CopySampleDesk(d, true);
         WriteFile(d / "BOOK.DAT", "MINE\r\n{\r\n}\r\n");
       },
       "MINE\r\n{\r\n}\r\n", "BOOK.DAT", "yes.pic"},
      {"a desk whose book was deleted",
       [](const fs::path& d) {
         CopySampleDesk(d, false);
         fs::remove(d / "book.dat");
       },
       "Kavel\r\n{\r\n}\r\n", "book.dat", nullptr},
      {"a desk whose picture was deleted",
       [](const fs::path& d) {
         CopySampleDesk(d, false);
         fs::remove(d / "music.pic");
       },
       nullptr, "book.dat", "music.pic"},
      {"an empty desk", [](const fs::path& d) { fs::create_directories(d); }, nullptr, "book.dat",
       nullptr},
      {"a new directory holding only a sync tool's hidden mark",
       [](const fs::path& d) { fs::create_directories(d / ".stfolder"); }, nullptr, "book.dat",
       nullptr},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path desk = dir_.path() / ("desk" + std::to_string(++n));
    c.make(desk);
    // Exit's question shows "Yes.pic", found whatever the case of its name.
    const ProgramResult result = Exit(desk);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("Have a Nice Day!"), std::string::npos) << result.output;
    const std::string book = ReadFile(desk / c.book_name);
    if (c.book) {
      EXPECT_EQ(book, c.book);
    } else {
      EXPECT_NE(book.find("Processes - Clock"), std::string::npos) << "the sample's book";
    }
    if (c.absent) {
      EXPECT_FALSE(fs::exists(desk / c.absent));
    }
    // No name is there twice in different cases.
    std::set<std::string> folded;
    for (const auto& name : NamesIn(desk)) EXPECT_TRUE(folded.insert(ToLower(name)).second) << name;
  }
}

// A directory with files of its own but no book and no menus is not a desk: nothing is put
// into it, and the user is told to start on a new or empty directory.
TEST_F(DeskDirectoryTest, ADirectoryThatIsNotADeskIsLeftAlone) {
  const fs::path home = dir_.path() / "home";
  fs::create_directories(home / "Documents");
  WriteFile(home / "notes.txt", "mine\n");
  WriteFile(home / "YES.PIC", ReadFile(fs::path(ICONBOOK_DESK_DIR) / "yes.pic"));
  const std::set<std::string> before = NamesIn(home);
  const ProgramResult result = Exit(home);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.output.find("iconbook: " + home.string() +
                               " is not a desk and not empty: start iconbook on a new or empty "
                               "directory"),
            std::string::npos)
      << result.output;
  EXPECT_EQ(NamesIn(home), before);
}

// A desk made with an earlier version's sample menus gets the current ones (the old kept as
// jot.bak); a menu file of the user's own is left as it is, and the user is told once which
// commands it lacks.
TEST_F(DeskDirectoryTest, EarlierSampleMenusAreBroughtUpToDateAndTheUsersOwnAreNot) {
  const std::string current = ReadFile(fs::path(ICONBOOK_DESK_DIR) / "jot.mnu");
  const std::string own = "2\r\nFile\r\n2\r\nRun...\r\nExit\r\nMine\r\n1\r\nAdd a Page\r\n";
  struct Case {
    std::string what;
    std::string menu;
    std::string after;  // jot.mnu afterwards
    bool backup;        // jot.bak holds the old menu
    bool told;          // a notice names what the menus lack
  };
  // Every sample menu kept for the migration, whichever versions there were.
  std::vector<Case> cases;
  for (const auto& entry : fs::directory_iterator(fs::path(ICONBOOK_SOURCE_DIR) / "assets/menus")) {
    const std::string menu = ReadFile(entry.path());
    cases.push_back({"the kept sample menu " + entry.path().filename().string(), menu, current,
                     menu != current, false});
  }
  ASSERT_GE(cases.size(), 4u) << "the four earlier sample menus at least";
  cases.push_back({"the current sample menu", current, current, false, false});
  cases.push_back({"a menu of the user's own", own, own, false, true});
  // What the user's own menu lacks: the sample's items but its three, the first of them named.
  std::vector<std::string> lacking;
  for (const std::string& item : MenuItems(current))
    if (item != "Run..." && item != "Exit" && item != "Add a Page") lacking.push_back(item);
  ASSERT_FALSE(lacking.empty());
  // A long list is cut in its middle: its first word shows.
  const std::string lack = "Your menus lack " + std::to_string(lacking.size()) +
                           " commands: " + lacking[0].substr(0, lacking[0].find(' '));
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path desk = dir_.path() / ("menus" + std::to_string(++n));
    CopySampleDesk(desk, false);
    WriteFile(desk / "jot.mnu", c.menu);
    // The first start dismisses a notice if there is one (the OK button's middle), shoots, and
    // ends; the second start shoots what it shows at once.
    WriteFile(dir_.path() / "first.script",
              "wait 0.1\nshot notice.png\nclick 320 255\nwait 0.1\nshot second.png\nclose\n");
    WriteFile(dir_.path() / "again.script", "wait 0.1\nshot again.png\nclose\n");
    const ProgramResult result =
        RunProgram(dir_.path(), {ICONBOOK_BINARY, "--script", "first.script", desk.string()});
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(ReadFile(desk / "jot.mnu"), c.after);
    EXPECT_EQ(fs::exists(desk / "jot.bak"), c.backup);
    if (c.backup) {
      EXPECT_EQ(ReadFile(desk / "jot.bak"), c.menu);
    }
    const auto row = [](const fs::path& shot) {
      GlyphReading how;
      how.any_ink = true;
      return CellsText(PixelsOf(ReadShot(shot)), 15, 1, 80, how);
    };
    EXPECT_EQ(row(desk / "notice.png").find("Your menus lack") != std::string::npos, c.told)
        << row(desk / "notice.png");
    if (c.told) {
      EXPECT_NE(row(desk / "notice.png").find(lack), std::string::npos) << row(desk / "notice.png");
      EXPECT_EQ(ReadFile(desk / "jot.new"), current);
      // Told once: the next start shows no notice.
      const ProgramResult again =
          RunProgram(dir_.path(), {ICONBOOK_BINARY, "--script", "again.script", desk.string()});
      ASSERT_EQ(again.status, 0) << again.output;
      EXPECT_EQ(row(desk / "again.png").find("lack"), std::string::npos);
    }
  }
}

// A desk the user may not write into is told as such, once, before anything else.
TEST_F(DeskDirectoryTest, ADeskThatCannotBeWrittenIsToldSo) {
  const fs::path desk = dir_.path() / "locked";
  CycleOptions options;
  options.desk = DeskDirectory(desk.string());
  options.sample_desk = ICONBOOK_DESK_DIR;
  options.start_limit = 1;
  options.run_launcher = [](std::size_t) { return 0; };
  fs::create_directories(desk);
  // As for a directory of someone else's, also when the tests run as root.
  SetFileCallFault(
      FileCallFault{FileCall::Open, FileCallFault::kEveryCall, EACCES, desk.string() + "/"});
  const std::string report = ReportOf([&] { RunRelaunchCycle(options); });
  SetFileCallFault(std::nullopt);
  fs::current_path(dir_.path());
  EXPECT_EQ(report, "cannot write the sample desk into " + desk.string() + ": permission denied");
}

TEST_F(DeskDirectoryTest, ASecondLauncherOnADeskInUseEndsAtOnce) {
  // The first launcher runs a program that holds it in the cycle until a file appears.
  const fs::path desk = dir_.path() / "desk";
  CopySampleDesk(desk, false);
  WriteFile(desk / "hold", "#!/bin/sh\ntouch started\nwhile [ ! -e go ]; do sleep 0.02; done\n");
  fs::permissions(desk / "hold", fs::perms::owner_all);
  WriteFile(desk / "book.dat", "Kavel\r\n{\r\nterminal.pic\r\n[\r\n100\r\n100\r\nhold\r\n" +
                                   DosPathOf(desk.string()) + "\r\n]\r\n}\r\n");
  WriteFile(dir_.path() / "launch.script", "wait 0.1\ndclick 110 110\nwait 0.5\n");
  WriteFile(dir_.path() / "exit.script", kExitScript);
  const std::string desk_name = desk.string();
  const std::string command = "'" ICONBOOK_BINARY
                              "' --script launch.script desk & first=$!; "
                              // A first launcher that ends before it starts its program
                              // fails the test instead of holding it.
                              "while [ ! -e desk/started ] && kill -0 $first 2>/dev/null; do "
                              "sleep 0.02; done; "
                              "'" ICONBOOK_BINARY
                              "' --script exit.script desk; echo \"second=$?\"; "
                              "touch desk/go; wait $first; echo \"first=$?\"; "
                              "'" ICONBOOK_BINARY "' --script exit.script desk; echo \"third=$?\"";
  const ProgramResult result = RunProgram(dir_.path(), {"/bin/sh", "-c", command});
  EXPECT_NE(result.output.find("iconbook: the desk " + desk_name +
                               " is in use by another iconbook\nsecond=1\n"),
            std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("first=0\n"), std::string::npos) << result.output;
  // The lock went with the first launcher.
  EXPECT_NE(result.output.find("third=0\n"), std::string::npos) << result.output;
}

TEST_F(DeskDirectoryTest, AMissingSampleDeskIsReported) {
  const fs::path bin = dir_.path() / "bin";
  fs::create_directories(bin);
  fs::copy_file(ICONBOOK_BINARY, bin / "iconbook");
  const fs::path share = fs::weakly_canonical(dir_.path() / "share" / "iconbook" / "desk");
  // With no display, so that the report's message window cannot wait for a user.
  const ProgramResult result =
      RunProgram(dir_.path(), {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                               (bin / "iconbook").string(), (dir_.path() / "new").string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, "iconbook: cannot find the sample desk in " + share.string() + "\n");
  // A desk already in use needs no sample.
  CopySampleDesk(dir_.path() / "used", false);
  WriteFile(dir_.path() / "exit.script", kExitScript);
  const ProgramResult used = RunProgram(
      dir_.path(),
      {(bin / "iconbook").string(), "--script", "exit.script", (dir_.path() / "used").string()});
  EXPECT_EQ(used.output.find("sample desk"), std::string::npos) << used.output;
}

}  // namespace
}  // namespace iconbook
