// What "Check the Book..." finds wrong with an icon of a DOS desk: its directory and its
// program looked for as DOS would look for them, through the drives of the desk's dosbox.conf.

#include "runner/dos_icon_check.h"

#include <gtest/gtest.h>

#include "book/book_file.h"
#include "machine/dos_drives.h"
#include "runner/icon_check.h"
#include "runner/program_dos_settings.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

TEST(DosIconCheckTest, TheDirectoryAndTheProgramAreLookedForAsDosLooksForThem) {
  ScratchDirectory scratch;
  const fs::path c = scratch.path() / "c";
  const fs::path d = scratch.path() / "d";
  for (const fs::path& dir : {c / "DESK", c / "Games", c / "BIN", d / "DATA", d / "TOOLS"})
    fs::create_directories(dir);
  for (const fs::path& file :
       {c / "Games" / "go.bat", c / "Games" / "TAIL.COM", c / "Games" / "readme.txt",
        c / "BIN" / "WRITEF.COM", d / "TOOLS" / "T.EXE", c / "DESK" / "HERE.EXE"})
    WriteFile(file, "");
  const DosDrives drives =
      DrivesOf("[autoexec]\nmount c " + c.string() + "\nmount d " + d.string() +
                   "\nimgmount e disk.img\npath Z:\\;C:\\BIN;D:\\TOOLS\n",
               scratch.path().string(), "/");
  const struct {
    const char* program;
    const char* directory;
    const char* why;
  } rows[] = {
      {"GO", "C:\\GAMES", ""},
      {"call go.bat x", "C:\\GAMES", ""},
      {"tail/x > OUT.TXT", "c:\\games", ""},
      {"C:\\GAMES\\TAIL", "", ""},
      {"..\\GAMES\\TAIL.COM", "", ""},
      {"WRITEF x", "C:\\GAMES", ""},
      {"T", "C:\\GAMES", ""},
      {"@mount x /y", "C:\\GAMES", ""},
      {"ECHO hi> E.TXT", "C:\\NOPE", "the directory C:\\NOPE does not exist"},
      {"ECHO hi> E.TXT", "Q:\\", "the directory Q:\\ does not exist"},
      {"cd..", "", ""},
      {"echo.", "C:\\GAMES", ""},
      {"D:", "", ""},
      {"Q:", "", "the drive Q: is not mounted"},
      {"", "C:\\GAMES", ""},
      {"NOPE /x", "C:\\GAMES", "the program NOPE cannot be found"},
      {"readme.txt", "C:\\GAMES", "\"readme.txt\" is not a program"},
      {"notes.txt", "C:\\GAMES", "the program notes.txt cannot be found"},
      // "cd D:\DATA" leaves the line in the desk, whose program this is.
      {"HERE", "D:\\DATA", ""},
      {"TAIL", "D:\\DATA", "the program TAIL cannot be found"},
      // A drive the launcher cannot look into: whatever is named there may be there.
      {"E:\\GAME", "", ""},
      {"GAME", "E:\\", "the program GAME cannot be found"},
      {"E:GAME", "", ""},
  };
  for (const auto& row : rows)
    EXPECT_EQ(DosIconProblem(drives, "C:\\DESK", row.program, row.directory), row.why)
        << row.program << " in " << row.directory;
}

// A program's own dosbox.conf, in its directory as DOS names it, is given to the engine: one
// that cannot be read is a fault of the icon.
TEST(DosIconCheckTest, AProgramsOwnSettingsMustBeReadable) {
  ScratchDirectory scratch;
  const fs::path c = scratch.path() / "c";
  for (const fs::path& dir : {c / "DESK", c / "Own", c / "BAD" / "dosbox.conf"})
    fs::create_directories(dir);
  WriteFile(c / "Own" / "dosbox.conf", "[cpu]\ncycles=fixed 9000\n");
  WriteFile(c / "DESK" / "dosbox.conf", "[cpu]\ncycles=max\n");
  const DosDrives drives =
      DrivesOf("[autoexec]\nmount c " + c.string() + "\n", scratch.path().string(), "/");
  const struct {
    const char* directory;
    const char* why;
  } rows[] = {
      {"C:\\OWN", ""},
      {"C:\\BAD", "the DOS settings C:\\BAD\\dosbox.conf cannot be read: it is not a regular file"},
      {"..\\BAD", "the DOS settings C:\\BAD\\dosbox.conf cannot be read: it is not a regular file"},
      {"", ""},
      {"C:\\", ""},
  };
  for (const auto& row : rows)
    EXPECT_EQ(DosIconProblem(drives, "C:\\DESK", "ECHO x> X.TXT", row.directory), row.why)
        << row.directory;
  // The file found is the one the engine is given, read by the one reading.
  const auto at = [&drives](const char* directory) {
    return PlaceOnDrives(drives, directory, "C:\\DESK");
  };
  const ProgramDosSettings own = ProgramSettingsAt(at("C:\\OWN"));
  EXPECT_EQ(own.file, (c / "Own" / "dosbox.conf").string());
  EXPECT_EQ(own.shown, "C:\\OWN\\dosbox.conf");
  EXPECT_EQ(own.text, "[cpu]\ncycles=fixed 9000\n");
  // None where there is none, and none for the desk's own configuration, read already.
  EXPECT_EQ(ProgramSettingsAt(at("C:\\")).file, "");
  EXPECT_EQ(ProgramSettingsAt(at(""), (c / "DESK" / "dosbox.conf").string()).file, "");
  EXPECT_EQ(ProgramSettingsAt(at("")).file, (c / "DESK" / "dosbox.conf").string());
  // Its [autoexec] runs as this user: one that others may write is not used.
  fs::permissions(c / "Own" / "dosbox.conf", fs::perms::others_write, fs::perm_options::add);
  const ProgramDosSettings open = ProgramSettingsAt(at("C:\\OWN"));
  EXPECT_EQ(open.text, "");
  EXPECT_NE(open.why.find("can be written by other users"), std::string::npos) << open.why;
}

// Through the check of the whole book, on the desk of the working directory.
TEST(DosIconCheckTest, CheckTheBookFindsADosIconsFaultOnADosDesk) {
  ScratchDirectory scratch;
  fs::create_directories(scratch.path() / "GAMES");
  WriteFile(scratch.path() / "GAMES" / "GO.BAT", "");
  WriteFile(scratch.path() / "dosbox.conf",
            "[autoexec]\nmount c " + scratch.path().string() + "\n");
  EXPECT_EQ(WhyIconIsBroken({"gone.pic", 0, 0, "go", "C:\\GAMES", {}}),
            "the picture gone.pic cannot be loaded");
  EXPECT_EQ(WhyIconIsBroken({"gone.pic", 0, 0, "gone", "C:\\GAMES", {}}),
            "the program gone cannot be found");
  EXPECT_EQ(WhyIconIsBroken({"gone.pic", 0, 0, "go", "C:\\NOPE", {}}),
            "the directory C:\\NOPE does not exist");
  fs::create_directories(scratch.path() / "GAMES" / "dosbox.conf");
  EXPECT_EQ(WhyIconIsBroken({"gone.pic", 0, 0, "go", "C:\\GAMES", {}}),
            "the DOS settings C:\\GAMES\\dosbox.conf cannot be read: it is not a regular file");
}

}  // namespace
}  // namespace iconbook
