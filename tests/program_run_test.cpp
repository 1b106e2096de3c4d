// Programs run end to end through iconbook --script and the real relaunch cycle: icons whose
// lines are native programs, DOS programs on DOSBox (headless) and typed command lines;
// file names chosen in "Run..." that look like command text; and what the user is told when
// a program could not start.

#include <gtest/gtest.h>

#include "base/rounding.h"
#include "base/text.h"
#include "base/text_decoding.h"
#include "machine/dos_path.h"
#include "runner/launch_failure.h"
#include "tests/desk_fixture.h"
#include "tests/unifont_reference.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

// mov ah,3Ch; xor cx,cx; mov dx,name; int 21h (create) / mov bx,ax; mov ah,40h; mov cx,11;
// mov dx,text; int 21h (write) / mov ah,3Eh; int 21h (close) / mov ax,4C00h; int 21h (exit),
// then "DOS.TXT",0 at 11Eh and "made by DOS" at 126h.
const std::string kComMakingAFile = std::string(
    "\xB4\x3C\x31\xC9\xBA\x1E\x01\xCD\x21\x89\xC3\xB4\x40\xB9\x0B\x00\xBA\x26\x01\xCD\x21"
    "\xB4\x3E\xCD\x21\xB8\x00\x4C\xCD\x21"
    "DOS.TXT\0made by DOS",
    49);
// mov ax,4C00h; int 21h: a DOS program that only ends.
const std::string kComEnding = "\xB8\x00\x4C\xCD\x21";

class ProgramRunTest : public DeskTest {
 protected:
  struct Icon {
    std::string program;
    std::string directory;
  };
  static int IconX(std::size_t i) { return 20 + 75 * static_cast<int>(i % 8); }
  static int IconY(std::size_t i) { return 60 + 60 * static_cast<int>(i / 8); }

  void SetUp() override {
    desk_ = root_.path() / "desk";
    fs::create_directories(desk_);
    // A desk with a book of its own is not filled from the sample: it brings its files.
    CopyDeskFiles(desk_, kDeskFiles);
  }
  void WriteBook(const std::vector<Icon>& icons) {
    std::string book = "Programs\r\n{\r\n";
    for (std::size_t i = 0; i < icons.size(); ++i)
      book += "music.pic\r\n[\r\n" + std::to_string(IconX(i)) + "\r\n" + std::to_string(IconY(i)) +
              "\r\n" + icons[i].program + "\r\n" + icons[i].directory + "\r\n]\r\n";
    WriteFile(desk_ / "book.dat", book + "}\r\n");
    WriteFile(desk_ / "cpg.~~", "1\r\n");
  }
  // Runs iconbook on the desk with one script a start, DOSBox headless.
  ProgramResult RunCycle(const std::vector<std::string>& scripts,
                         const std::vector<std::string>& environment = {}) {
    std::vector<std::string> argv = {"timeout",
                                     "120",
                                     "env",
                                     "-u",
                                     "ICONBOOK_DOSBOX",
                                     "SDL_VIDEODRIVER=dummy",
                                     "SDL_AUDIODRIVER=dummy",
                                     "HOME=" + root_.path().string()};
    argv.insert(argv.end(), environment.begin(), environment.end());
    argv.push_back(ICONBOOK_BINARY);
    for (std::size_t i = 0; i < scripts.size(); ++i) {
      const std::string name = "start" + std::to_string(i) + ".script";
      WriteFile(root_.path() / name, scripts[i]);
      argv.insert(argv.end(), {"--script", (root_.path() / name).string()});
    }
    argv.push_back(desk_.string());
    return RunProgram(root_.path(), argv);
  }
  // A start that shoots the desk, dismisses the notice it may show, and then does `then`.
  static std::string Start(int number, const std::string& then) {
    return "wait 0.1\nshot start" + std::to_string(number) + ".png\nclick 320 255\nwait 0.3\n" +
           then;
  }
  // Row 15, where a notice's text stands, inside the box's edges.
  std::string NoticeAt(int start) const {
    const std::string row =
        ShownRow(ReadShot(desk_ / ("start" + std::to_string(start) + ".png")), 15);
    const auto first = row.find_first_not_of(" ?");
    if (first == std::string::npos) return "";
    return row.substr(first, row.find_last_not_of(" ?") - first + 1);
  }
  void Make(const fs::path& path, const std::string& bytes, bool executable = false) {
    fs::create_directories(path.parent_path());
    WriteFile(path, bytes);
    if (executable) fs::permissions(path, fs::perms::owner_all);
  }
  bool AnyFileNamed(const std::string& name) const {
    for (const auto& entry : fs::recursive_directory_iterator(root_.path()))
      if (entry.path().filename() == name) return true;
    return false;
  }

  ScratchDirectory root_{ScratchDirectory::DosReachable{}};
  fs::path desk_;
};

TEST_F(ProgramRunTest, EachProgramLineDoesWhatItsUserMeant) {
  // A long name: DOSBox reaches it as GAMESF~1.
  const fs::path work = root_.path() / "Games Folder";
  Make(work / "tool", "#!/bin/sh\necho \"$@\" > args.txt\n", true);
  Make(work / "my game", "#!/bin/sh\necho played > played.txt\n", true);
  Make(work / "GO.BAT",
       "@echo off\r\nrem a remark, not a command\r\necho text > DOSOUT.TXT\r\necho.\r\n"
       "echo. >> DOSOUT.TXT\r\necho done >> DOSOUT.TXT\r\n");
  Make(work / "DOSMAKE.COM", kComMakingAFile);
  Make(work / "readme.txt", "words\n");
  // Marked executable, as every file of a FAT disk is, but not a program of this host.
  Make(work / "fat" / "FATCOM.COM", kComMakingAFile, true);
  Make(work / "a;b" / "GO.BAT", "@echo off\r\n");
  fs::create_directories(work / "sub");
  const std::string dir = DosPathOf(work.string());
  const std::string missing = DosPathOf((root_.path() / "gone").string());
  // Paths too long for the box are cut in the middle in the notice; stderr has them whole.
  const LaunchFailure gone = {"Not run: the directory \"", missing, "\" does not exist"};
  const LaunchFailure unreachable = {"Not run: DOS cannot reach the directory \"", dir + "\\a;b",
                                     "\""};
  const struct {
    Icon icon;
    LaunchFailure told;  // on stderr and in a notice at the next start; none when it ran
  } rows[] = {
      {{"echo hi > out.txt", dir}, {}},
      {{"cd sub && touch made", dir}, {}},
      {{DosPathOf("/usr/bin/touch") + " touched", dir}, {}},
      {{"tool -x  y", dir}, {}},
      {{"my game", dir}, {}},
      {{"go", dir}, {}},
      {{"dosmake", dir}, {}},
      {{"fatcom", dir + "\\fat"}, {}},
      {{"go", dir + "\\a;b"}, unreachable},
      {{"readme.txt", dir}, {"Not run: \"readme.txt\" is not a program", "", ""}},
      {{"touch ran-in-desk", missing}, gone},
      {{"no-such-program-here", dir},
       {"Cannot run \"no-such-program-here\": command not found", "", ""}},
  };
  std::vector<Icon> icons;
  std::vector<std::string> scripts;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    icons.push_back(rows[i].icon);
    scripts.push_back(Start(static_cast<int>(i), "dclick " + std::to_string(IconX(i) + 10) + " " +
                                                     std::to_string(IconY(i) + 10) +
                                                     "\nwait 0.5\n"));
  }
  scripts.push_back(Start(static_cast<int>(std::size(rows)), "close\nwait 0.1\n"));
  WriteBook(icons);
  const ProgramResult result = RunCycle(scripts);
  ASSERT_EQ(result.status, 0) << result.output;

  EXPECT_EQ(ReadFile(work / "out.txt"), "hi\n");
  EXPECT_TRUE(fs::exists(work / "sub" / "made"));
  EXPECT_TRUE(fs::exists(work / "touched"));
  EXPECT_EQ(ReadFile(work / "args.txt"), "-x y\n");
  EXPECT_EQ(ReadFile(work / "played.txt"), "played\n");
  EXPECT_EQ(ReadFile(work / "DOSOUT.TXT"), "text\r\n\r\ndone\r\n");
  EXPECT_EQ(ReadFile(work / "DOS.TXT"), "made by DOS");
  EXPECT_EQ(ReadFile(work / "fat" / "DOS.TXT"), "made by DOS");
  // A directory that does not exist: nothing ran, not in the desk either.
  EXPECT_FALSE(AnyFileNamed("ran-in-desk"));
  // Each failure is told on stderr, and in a notice at the next start, and only there.
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const LaunchFailure& told = rows[i].told;
    EXPECT_EQ(NoticeAt(static_cast<int>(i) + 1), told.happened() ? told.Notice() : "")
        << rows[i].icon.program;
    if (told.happened()) {
      EXPECT_NE(result.output.find("iconbook: " + told.Text()), std::string::npos)
          << told.Text() << "\n"
          << result.output;
    }
  }
  EXPECT_FALSE(fs::exists(desk_ / "notice.~~"));
}

// Where the confirmation "You want to run the program "NAME"?" puts the middle of its yes button.
int YesButtonX(const std::string& name) {
  const int length = static_cast<int>(name.size()) + 31;
  const int width = std::max(2 * 48 + 20, length * 8 + 48);
  const int left = RoundHalfEven(320 - width / 2.0);
  return left + RoundHalfEven((width - 96) / 3.0) + 24;
}

TEST_F(ProgramRunTest, AFileChosenInRunRunsAsThatFileAndNeverAsCommandText) {
  // What became of the choice: the file ran on DOSBox (its DOS.TXT exists) or natively (RAN),
  // or this was said on standard error, or shown in a notice before anything was written.
  const struct {
    const char* name;
    const char* ran;
    const char* told;
    const char* shown;
  } rows[] = {
      {"a;touch PWNED.exe", "", "DOS cannot reach \"a;touch PWNED.exe\"", ""},
      {"$(touch PWNED).exe", "DOS.TXT", "", ""},
      {"`touch PWNED`.com", "DOS.TXT", "", ""},
      {"a|touch PWNED.exe", "", "DOS cannot reach", ""},
      {"x & touch PWNED.exe", "DOS.TXT", "", ""},
      {"a>PWNED.exe", "", "DOS cannot reach", ""},
      {"d:;touch PWNED.exe", "", "DOS cannot reach", ""},
      {"a\\b;touch PWNED.exe", "", "DOS cannot reach", ""},
      {"call x;touch PWNED.exe", "", "DOS cannot reach \"call x;touch PWNED.exe\"", ""},
      // Listed as two entries, "a" first, which is not of a program's type.
      {"a\ntouch PWNED.exe", "", "", "To run a program it must be of the type"},
      {"a\rtouch PWNED.exe", "", "", "Not run: a name holds a line break or a control character"},
      // Marked executable: the file itself runs, by its name.
      {"t;touch PWNED", "RAN", "", ""},
  };
  for (const auto& row : rows) {
    const std::string name = row.name;
    fs::remove_all(desk_ / "alpha");
    fs::remove(desk_ / "after.png");
    const bool host = std::string(row.ran) == "RAN";
    Make(desk_ / "alpha" / name, host ? "#!/bin/sh\necho ran > RAN\n" : kComMakingAFile, host);
    // The desk lists its files, "[..]", then [alpha]: the last entry; alpha's first is the file.
    std::string browse = "choose File | Run...\nwait 0.1\n";
    for (int i = 0; i < 8; ++i) browse += "key PgDn\n";
    browse += "key Enter\nwait 0.1\nkey Enter\nwait 0.1\nclick " +
              std::to_string(YesButtonX(name)) +
              " 255\nwait 0.5\nshot after.png\nclick 320 255\nwait 0.2\nclose\nwait 0.1\n";
    const ProgramResult result = RunCycle({Start(0, browse), Start(1, "close\nwait 0.1\n")});
    const std::string context = name + "\n" + result.output;
    EXPECT_EQ(result.status, 0) << context;
    EXPECT_FALSE(AnyFileNamed("PWNED")) << context;
    if (*row.ran != '\0') {
      EXPECT_TRUE(fs::exists(desk_ / "alpha" / row.ran)) << context;
    }
    if (*row.told != '\0') {
      EXPECT_NE(result.output.find("iconbook: Not run: " + std::string(row.told)),
                std::string::npos)
          << context;
    } else {
      EXPECT_EQ(result.output.find("iconbook: "), std::string::npos) << context;
    }
    if (*row.shown != '\0') {
      EXPECT_NE(ShownRow(ReadShot(desk_ / "after.png"), 15).find(row.shown), std::string::npos)
          << context;
    }
  }
}

TEST_F(ProgramRunTest, TheDosEngineIsDosboxOrTheCommandTheUserSet) {
  const fs::path work = root_.path() / "Games Folder";
  Make(work / "GO.BAT", "@echo off\r\n");
  WriteBook({{"go", DosPathOf(work.string())}});
  const std::vector<std::string> scripts = {Start(0, "dclick 30 70\nwait 0.5\n"),
                                            Start(1, "close\nwait 0.1\n")};
  // No DOSBox on the PATH.
  ProgramResult result = RunCycle(scripts, {"PATH=/nonexistent"});
  const std::string missing = "GO.BAT is a DOS program: install the dosbox package to run it";
  EXPECT_NE(result.output.find("iconbook: " + missing), std::string::npos) << result.output;
  EXPECT_EQ(NoticeAt(1), missing);

  // ICONBOOK_DOSBOX names the engine, with its own arguments; the desk's dosbox.conf is used.
  Make(root_.path() / "engine",
       "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > " +
           (root_.path() / "engine.txt").string() + "\n",
       true);
  WriteFile(desk_ / "dosbox.conf", "[sdl]\n");
  result = RunCycle(scripts, {"ICONBOOK_DOSBOX=" + (root_.path() / "engine").string() + " -x"});
  EXPECT_EQ(result.status, 0) << result.output;
  const std::string dos_work =
      "C:\\TMP\\" + ToUpper(root_.path().filename().string()) + "\\GAMESF~1";
  EXPECT_EQ(ReadFile(root_.path() / "engine.txt"),
            "-x\n-conf\n" + (desk_ / "dosbox.conf").string() +
                "\n-c\n@mount -u c > NUL\n-c\n@mount c / > NUL\n-c\n@c:\n-c\n@cd " + dos_work +
                "\n-c\n@cls\n-c\n@call " + dos_work + "\\GO.BAT\n-c\n@exit\n");
  EXPECT_EQ(NoticeAt(1), "");
}

TEST_F(ProgramRunTest, OnADosDeskTheLineRunsInTheEngineAsABatchFileOfItsOwn) {
  // The desk's configuration mounts its own C:, so the book's C:\GAMES is that drive's.
  const std::string config = "[autoexec]\nmount c " + (root_.path() / "dos").string() + "\nc:\n";
  WriteFile(desk_ / "dosbox.conf", config);
  const std::string line = "ECHO 100% \"a  b\" -conf x> E.TXT";
  WriteBook({{line, "C:\\GAMES"}, {"echo host > host.txt", root_.path().string()}});
  const std::vector<std::string> scripts = {Start(0, "dclick 30 70\nwait 0.5\n"),
                                            Start(1, "dclick 105 70\nwait 0.5\n"),
                                            Start(2, "close\nwait 0.1\n")};
  // No DOSBox: the line is not run anywhere else.
  ProgramResult result = RunCycle(scripts, {"PATH=/nonexistent"});
  const LaunchFailure missing = {"", line, " is a DOS line: install the dosbox package to run it"};
  EXPECT_NE(result.output.find("iconbook: " + missing.Text()), std::string::npos) << result.output;
  EXPECT_EQ(NoticeAt(1), missing.Notice());
  EXPECT_FALSE(AnyFileNamed("E.TXT"));

  Make(root_.path() / "engine",
       "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > " +
           (root_.path() / "engine.txt").string() + "\n",
       true);
  result = RunCycle(scripts, {"ICONBOOK_DOSBOX=" + (root_.path() / "engine").string()});
  EXPECT_EQ(result.status, 0) << result.output;
  // The engine's command line holds the launcher's own lines only; the book's line is DOS's,
  // in the batch file, as lines 1 to 3 of execute.bat.
  const fs::path batch = desk_ / ".dos" / "EXECUTE.BAT";
  EXPECT_EQ(ReadFile(root_.path() / "engine.txt"),
            "-conf\n" + (desk_ / "dosbox.conf").string() + "\n-c\n@mount Y \"" +
                (desk_ / ".dos").string() +
                "\" > NUL\n-c\n@Y:\n-c\n@cls\n-c\n@call execute.bat\n-c\n@exit\n");
  // From drive C:, as no drive of the configuration holds the desk.
  EXPECT_EQ(ReadFile(batch), "@echo off\r\nC:\r\ncd C:\\GAMES\r\n" + line + "\r\n");
  // A line whose directory is a host path keeps the host's rules.
  EXPECT_EQ(ReadFile(root_.path() / "host.txt"), "host\n");
  EXPECT_EQ(NoticeAt(1), "");
  EXPECT_EQ(NoticeAt(2), "");
}

// A DOS line starts where DOS runs execute.bat from, the desk as its drives name it, and a
// configuration that leaves no drive for the launcher's batch file runs nothing.
TEST_F(ProgramRunTest, ADosLineStartsInTheDeskAsDosNamesItAndNeedsAFreeDrive) {
  Make(root_.path() / "engine",
       "#!/bin/sh\necho started >> " + (root_.path() / "starts").string() + "\n", true);
  const std::string line = "ECHO x> X.TXT";
  WriteBook({{line, "D:\\DATA"}});
  const std::vector<std::string> scripts = {Start(0, "dclick 30 70\nwait 0.5\n"),
                                            Start(1, "close\nwait 0.1\n")};
  const std::string engine = "ICONBOOK_DOSBOX=" + (root_.path() / "engine").string();
  WriteFile(desk_ / "dosbox.conf", "[autoexec]\nmount c " + root_.path().string() + "\n");
  ProgramResult result = RunCycle(scripts, {engine});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(ReadFile(desk_ / ".dos" / "EXECUTE.BAT"),
            "@echo off\r\nC:\r\ncd C:\\DESK\r\ncd D:\\DATA\r\n" + line + "\r\n");
  EXPECT_EQ(ReadFile(root_.path() / "starts"), "started\n");

  std::string every = "[autoexec]\nmount c " + root_.path().string() + "\n";
  for (char drive = 'D'; drive <= 'Y'; ++drive)
    every += std::string("mount ") + drive + " " + root_.path().string() + "\n";
  WriteFile(desk_ / "dosbox.conf", every);
  result = RunCycle(scripts, {engine});
  const LaunchFailure none = {"Not run: dosbox.conf leaves no drive from D: to Y: for the line", "",
                              ""};
  EXPECT_NE(result.output.find("iconbook: " + none.Text()), std::string::npos) << result.output;
  EXPECT_EQ(NoticeAt(1), none.Notice());
  EXPECT_EQ(ReadFile(root_.path() / "starts"), "started\n");
}

// A DOS program's own dosbox.conf, in its directory as DOS names it, is given to the engine after
// the desk's; one that cannot be read runs nothing and says so.
TEST_F(ProgramRunTest, ADosProgramsOwnSettingsAreReadAfterTheDesksAndAnUnreadableOneRunsNothing) {
  Make(root_.path() / "engine",
       "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done >> " +
           (root_.path() / "engine.txt").string() + "\necho >> " +
           (root_.path() / "engine.txt").string() + "\n",
       true);
  const fs::path dos = root_.path() / "dos";
  WriteFile(desk_ / "dosbox.conf", "[autoexec]\nmount c " + dos.string() + "\n");
  // Its own drive Y: leaves X: for the launcher's batch file.
  Make(dos / "FAST" / "dosbox.conf", "[cpu]\ncycles=fixed 30000\n[autoexec]\nmount y /y\n");
  fs::create_directories(dos / "GAMES");
  fs::create_directories(dos / "BAD" / "dosbox.conf");
  WriteBook({{"ECHO fast> F.TXT", "C:\\FAST"},
             {"ECHO games> G.TXT", "C:\\GAMES"},
             {"ECHO bad> B.TXT", "C:\\BAD"}});
  const std::vector<std::string> scripts = {
      Start(0, "dclick 30 70\nwait 0.5\n"), Start(1, "dclick 105 70\nwait 0.5\n"),
      Start(2, "dclick 180 70\nwait 0.5\n"), Start(3, "close\nwait 0.1\n")};
  const ProgramResult result =
      RunCycle(scripts, {"ICONBOOK_DOSBOX=" + (root_.path() / "engine").string()});
  EXPECT_EQ(result.status, 0) << result.output;
  const std::string desk_conf = "-conf\n" + (desk_ / "dosbox.conf").string() + "\n";
  const auto rest = [&](char drive) {
    return std::string("-c\n@mount ") + drive + " \"" + (desk_ / ".dos").string() +
           "\" > NUL\n-c\n@" + drive + ":\n-c\n@cls\n-c\n@call execute.bat\n-c\n@exit\n\n";
  };
  EXPECT_EQ(ReadFile(root_.path() / "engine.txt"), desk_conf + "-conf\n" +
                                                       (dos / "FAST" / "dosbox.conf").string() +
                                                       "\n" + rest('X') + desk_conf + rest('Y'));
  const LaunchFailure unread = {"Not run: cannot read \"", "C:\\BAD\\dosbox.conf",
                                "\": it is not a regular file"};
  EXPECT_NE(result.output.find("iconbook: " + unread.Text()), std::string::npos) << result.output;
  EXPECT_EQ(NoticeAt(3), unread.Notice());
  EXPECT_EQ(NoticeAt(1), "");
}

TEST_F(ProgramRunTest, AControlCharacterInABooksFieldIsRefusedBeforeExecuteBatIsWritten) {
  // A quoted field of the book ends at its line's end, so no line break gets into a field;
  // any other control character can, and is refused.
  const std::string work = DosPathOf(root_.path().string());
  WriteBook(
      {{"touch made", "\"" + work + "\x0btouch PWNED\""}, {"\"touch made\x0ctouch PWNED\"", work}});
  const ProgramResult result =
      RunCycle({Start(0,
                      "dclick 30 70\nwait 0.3\nshot refused0.png\nclick 320 255\nwait 0.3\n"
                      "dclick 105 70\nwait 0.3\nshot refused1.png\nclick 320 255\nwait 0.3\n"
                      "close\nwait 0.1\n")});
  EXPECT_EQ(result.status, 0) << result.output;
  for (const char* shot : {"refused0.png", "refused1.png"})
    EXPECT_NE(ShownRow(ReadShot(desk_ / shot), 15)
                  .find("Not run: a name holds a line break or a control character"),
              std::string::npos)
        << shot;
  EXPECT_FALSE(AnyFileNamed("PWNED"));
  EXPECT_FALSE(AnyFileNamed("made"));
}

TEST_F(ProgramRunTest, AnyOtherExecuteBatIsADosBatchFileForDosbox) {
  // A shell the user opened from the desk leaves a batch file of its own as execute.bat.
  Make(root_.path() / "shell", "#!/bin/sh\nprintf 'echo dos > FOREIGN.TXT\\r\\n' > execute.bat\n",
       true);
  WriteBook({});
  const ProgramResult result =
      RunCycle({Start(0, "choose File | DOS Shell\nwait 0.2\nclose\nwait 0.1\n"),
                Start(1, "close\nwait 0.1\n")},
               {"COMSPEC=" + (root_.path() / "shell").string()});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(ReadFile(desk_ / "FOREIGN.TXT"), "dos\r\n");
  EXPECT_TRUE(fs::exists(desk_ / "start1.png"));
}

// Host programs run whatever the language of their names; DOS reaches only DOS names, so a DOS
// program in a directory of another language is refused with the notice of any name DOS
// cannot reach, its name drawn as its characters.
TEST_F(ProgramRunTest, HostProgramsOfAnyNameRunAndDosSeesOnlyDosNames) {
  const fs::path music = root_.path() / "M\xC3\xBAsica";
  Make(music / "canci\xC3\xB3n", "#!/bin/sh\necho sonó > son\xC3\xB3.txt\n", true);
  Make(music / "GO.BAT", "@echo off\r\necho text > DOSOUT.TXT\r\n");
  const std::string dir = DosPathOf(music.string());
  WriteBook({{"canci\xC3\xB3n", dir}, {"go", dir}});
  const LaunchFailure refused = {"Not run: DOS cannot reach the directory \"", dir, "\""};
  const ProgramResult result =
      RunCycle({Start(0, "dclick 30 70\nwait 0.5\n"), Start(1, "dclick 105 70\nwait 0.5\n"),
                Start(2, "close\nwait 0.1\n")});
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(ReadFile(music / "son\xC3\xB3.txt"), "sonó\n");
  EXPECT_FALSE(fs::exists(music / "DOSOUT.TXT"));
  EXPECT_NE(result.output.find("iconbook: " + refused.Text()), std::string::npos) << result.output;
  const IndexedImage shot = ReadShot(desk_ / "start2.png");
  const std::u32string notice = DecodeText(refused.Notice());
  const int column = 40 - static_cast<int>(notice.size()) / 2;
  EXPECT_EQ(TextMismatch(PixelsOf(shot), 15, column, notice), "");
}

}  // namespace
}  // namespace iconbook
