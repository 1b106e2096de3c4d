// "Run...": browsing directories in the list chooser and running what is chosen.

#include "commands/browser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/session.h"
#include "base/text_decoding.h"
#include "machine/dos_path.h"
#include "tests/desk_fixture.h"
#include "tests/unifont_reference.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

// Each test browses from the desk directory through the menu, as a user would, and then looks at
// what is left on disk. The junk file holds the rows the chooser listed, and execute.bat holds the
// commands of a launch. In these tests Drive returns true where a program was launched and false
// where the desk goes on.
class BrowserTest : public DeskTest {
 protected:
  // The desk directory holds the subdirectories alpha and Beta, so its list ends
  // "[..]", "[alpha]", "[Beta]": the end of the list, then one up, is alpha.
  void SetUp() override {
    MakeDesk();
    fs::create_directories(scratch_.path() / "alpha");
    fs::create_directories(scratch_.path() / "Beta");
    Start();
  }
  void InAlpha(const std::string& name, bool executable = false) {
    WriteFile(scratch_.path() / "alpha" / name, "#!/bin/sh\n");
    if (executable) fs::permissions(scratch_.path() / "alpha" / name, fs::perms::owner_all);
  }
  // Leaves the chooser listing alpha with its first row chosen, so a following Enter takes that
  // row. The keys rely on alpha and Beta being the last two rows and on sorting that ignores case:
  // in byte order Beta would come before alpha, and Up would land on Beta.
  static constexpr const char* kIntoAlpha =
      "choose File | Run...\nwait 0.1\nkey PgDn\nkey PgDn\nkey PgDn\nkey PgDn\nkey PgDn\nkey "
      "Up\nkey Enter\nwait 0.1\n";
  std::string Alpha() const { return DosPathOf((scratch_.path() / "alpha").string()); }
  std::string Desk() const { return DosPathOf(scratch_.path().string()); }
  std::string Junk() const { return ReadFile(scratch_.path() / "junk"); }
  // The whole text of execute.bat for a program run from alpha: go to its directory, run the line,
  // come back to the desk directory, then start jot.bat.
  std::string LaunchForm(const std::string& line) const {
    return "@echo off\r\ncd " + Alpha() + "\r\n" + line + "\r\ncd " + Desk() + "\r\njot.bat\r\n";
  }
};

TEST_F(BrowserTest, FilesComeFirstThenUpThenSubdirectoriesEachSortedByName) {
  // The files are made in the reverse of the expected order, so the listing cannot pass by showing
  // them as they were created.
  InAlpha("b.txt");
  InAlpha("A.TXT");
  fs::create_directories(scratch_.path() / "alpha" / "zed");
  fs::create_directories(scratch_.path() / "alpha" / "Mid");
  EXPECT_FALSE(Drive(kIntoAlpha));
  EXPECT_EQ(Junk(), "A.TXT\r\nb.txt\r\n[..]\r\n[Mid]\r\n[zed]\r\n");
  EXPECT_FALSE(fs::exists(scratch_.path() / "!@#$%^&"));
}

TEST_F(BrowserTest, AnEmptyDirectoryListsOnlyUpAndUpGoesBack) {
  EXPECT_FALSE(Drive(kIntoAlpha));
  EXPECT_EQ(Junk(), "[..]\r\n");
  NewSession();
  Start();
  // "[..]" is the only row of the empty alpha, so Enter alone takes it and the desk directory is
  // listed again.
  EXPECT_FALSE(Drive(std::string(kIntoAlpha) + "key Enter\nwait 0.1\n"));
  // Only part of the list is compared, since the desk's own files are listed ahead of "[..]".
  EXPECT_NE(Junk().find("[..]\r\n[alpha]\r\n[Beta]\r\n"), std::string::npos);
}

// The path is cut at its last backslash and nowhere else, so "C:\\GAMES" with two backslashes
// keeps one, and "C:" with none stays as it is. A bare drive followed by "\*.*" then names the
// host's root.
TEST_F(BrowserTest, UpEndsAtTheBareDriveWhichListsTheRoot) {
  const struct {
    const char* from;
    const char* to;
  } rows[] = {{"C:\\GAMES\\CHESS", "C:\\GAMES"},
              {"C:\\GAMES", "C:"},
              {"C:\\", "C:"},
              {"C:", "C:"},
              {"C:\\\\GAMES", "C:\\"}};
  for (const auto& row : rows) EXPECT_EQ(ParentDirectory(row.from), row.to) << row.from;
  EXPECT_EQ(HostPath("C:\\*.*"), "/*.*");
}

TEST_F(BrowserTest, BatchFilesInAnyCaseRunThroughCall) {
  for (const char* name : {"run.bat", "RUN.BAT", "Run.Bat"}) {
    // Alpha is emptied on each pass so that the new batch file is its first row, the one Enter
    // takes.
    fs::remove_all(scratch_.path() / "alpha");
    fs::create_directories(scratch_.path() / "alpha");
    InAlpha(name);
    NewSession();
    Start();
    // The confirmation's Yes button lies at x 229..277 for a seven-letter name.
    EXPECT_TRUE(Drive(std::string(kIntoAlpha) + "key Enter\nwait 0.1\nclick 250 255\nwait 0.1\n"))
        << name;
    // The name is expected in the case it has on disk. As the three spellings differ, an
    // execute.bat left by the pass before could not match.
    EXPECT_EQ(ReadFile(scratch_.path() / "execute.bat"), LaunchForm(std::string("call ") + name));
  }
}

TEST_F(BrowserTest, AProgramTheHostMarksExecutableRunsByItsName) {
  // The name has no extension, so only the executable permission makes it a program. It runs
  // without "call", which the batch files get.
  InAlpha("tool", true);
  EXPECT_TRUE(Drive(std::string(kIntoAlpha) + "key Enter\nwait 0.1\nclick 250 255\nwait 0.1\n"));
  EXPECT_EQ(ReadFile(scratch_.path() / "execute.bat"), LaunchForm("tool"));
}

// The notice has one OK button at x 293..347.
TEST_F(BrowserTest, OtherFilesAndACancelGetTheNoticeAndNothingRuns) {
  InAlpha("README.TXT");
  EXPECT_FALSE(Drive(std::string(kIntoAlpha) + "key Enter\nwait 0.1\nclick 310 255\nwait 0.1\n"));
  EXPECT_FALSE(fs::exists(scratch_.path() / "execute.bat"));
  // The same session goes on: Esc leaves the chooser with nothing chosen. The shot has to come
  // before the click on OK, which takes the notice away.
  EXPECT_FALSE(
      Drive("choose File | Run...\nwait 0.1\nkey Esc\nwait 0.1\nshot notice.png\nclick 310 "
            "255\nwait 0.1\n"));
  EXPECT_FALSE(fs::exists(scratch_.path() / "execute.bat"));
  // The notice was on the screen after the cancel.
  EXPECT_EQ(ShownRow(ReadShot(scratch_.path() / "notice.png"), 15).substr(6, 66),
            "To run a program it must be of the type \".exe\", \".com\", or \".bat\".");
}

TEST_F(BrowserTest, TheConfirmationNamesTheProgramAndNoWritesNothing) {
  // This file lacks the executable permission, so it is the extension that brings up the
  // confirmation.
  InAlpha("SETUP.EXE");
  // "You want to run the program "SETUP.EXE"?" has 40 characters: row 15, column 20; No lies
  // at x 366..414.
  EXPECT_FALSE(Drive(std::string(kIntoAlpha) +
                     "key Enter\nwait 0.1\nshot ask.png\nclick 380 255\nwait 0.1\n"));
  EXPECT_FALSE(fs::exists(scratch_.path() / "execute.bat"));
  EXPECT_EQ(ShownRow(ReadShot(scratch_.path() / "ask.png"), 15).substr(19, 40),
            "You want to run the program \"SETUP.EXE\"?");
}

// Directories of five languages are listed by their host names and drawn as their characters.
TEST_F(BrowserTest, DirectoriesOfEveryLanguageAreListedAsTheirCharacters) {
  ASSERT_TRUE(UnifontInstalled());
  const std::vector<std::string> names = {
      "M\xC3\xBAsica",
      "Gr\xC3\xBC\xC3\x9F"
      "e",
      "\xCE\x95\xCE\xB9\xCE\xBA\xCF\x8C\xCE\xBD\xCE\xB5\xCF\x82",
      "\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B",
      "\xE9\x9F\xB3\xE6\xA5\xBD"};
  for (const std::string& name : names) fs::create_directories(scratch_.path() / "alpha" / name);
  EXPECT_FALSE(Drive(kIntoAlpha));
  std::vector<std::string> listed;
  std::istringstream junk(Junk());
  // getline takes off the LF, and the substr takes off the CR before it.
  for (std::string line; std::getline(junk, line);)
    listed.push_back(line.substr(0, line.size() - 1));
  ASSERT_EQ(listed.size(), names.size() + 1);
  for (const std::string& name : names)
    EXPECT_NE(std::find(listed.begin(), listed.end(), "[" + name + "]"), listed.end()) << name;
  // Row 0 is "[..]", drawn on screen row 8, so listed row r is on 8 + r. Each name is padded to 14
  // cells to compare the blanks after it too: "[音楽]" takes 6 cells and gets 8 blanks. A name wider
  // than 14 cells with its brackets would make the count negative.
  for (std::size_t row = 1; row < listed.size(); ++row) {
    std::u32string shown = DecodeText(listed[row]);
    shown.append(static_cast<std::size_t>(14 - ExpectedCells(shown)), U' ');
    EXPECT_EQ(TextMismatch(PixelsOf(session().console.screen.pixels), 8 + static_cast<int>(row), 35,
                           shown),
              "")
        << listed[row];
  }
}

}  // namespace
}  // namespace iconbook
