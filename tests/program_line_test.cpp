// How execute.bat is read and what its program line runs: the launcher's two forms exactly,
// names as names, DOS programs for the DOS engine, everything else a typed command line; and
// the DOS names the engine reaches host files by.

#include "runner/program_line.h"

#include <gtest/gtest.h>

#include "host/dos_engine.h"
#include "host/dos_names.h"
#include "machine/dos_path.h"
#include "runner/execute_form.h"
#include "runner/program_runner.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

TEST(ExecuteFormTest, OnlyTheLaunchersOwnTwoFormsAreRecognised) {
  using Kind = ExecuteForm::Kind;
  const struct {
    const char* text;
    Kind kind;
  } rows[] = {
      {"@echo off\r\ncd C:\\g\r\ncall go\r\ncd C:\\desk\r\njot.bat\r\n", Kind::Launch},
      {"@echo off\ncd C:\\g\ngo\ncd C:\\desk\njot.bat\n", Kind::Launch},
      {"@echo Have a Nice Day!\r\n", Kind::Farewell},
      // A directory holding a line break adds a line: no longer the launch form.
      {"@echo off\r\ncd C:\\g\r\ntouch PWNED\r\ngo\r\ncd C:\\desk\r\njot.bat\r\n", Kind::Other},
      {"@echo off\r\ncd C:\\g\r\ngo\r\ncd C:\\desk\r\n", Kind::Other},
      {"@ECHO OFF\r\ncd C:\\g\r\ngo\r\ncd C:\\desk\r\njot.bat\r\n", Kind::Other},
      // An icon with no program: the launch form with an empty line 3, which runs nothing.
      {"@echo off\r\ncd C:\\g\r\n\r\ncd C:\\desk\r\njot.bat\r\n", Kind::Launch},
      {"@echo off\r\nchdir C:\\g\r\ngo\r\ncd C:\\desk\r\njot.bat\r\n", Kind::Other},
      {"@echo bye\r\necho again\r\n", Kind::Other},
      {"rem nothing\r\n", Kind::Other},
  };
  for (const auto& row : rows) EXPECT_EQ(ExecuteFormOf(row.text).kind, row.kind) << row.text;
  // Blanks separate nothing here: the directory "C:\my games" comes back whole, and the program
  // line keeps both blanks before -x, since the planner and a DOS program's command tail need the
  // line as written.
  const ExecuteForm form =
      ExecuteFormOf("@echo off\r\ncd C:\\my games\r\nmy game  -x\r\ncd C:\\desk\r\njot.bat\r\n");
  EXPECT_EQ(form.directory, "C:\\my games");
  EXPECT_EQ(form.program_line, "my game  -x");
  EXPECT_EQ(form.return_directory, "C:\\desk");
  // The farewell is the text after "@echo ", without its line end.
  EXPECT_EQ(ExecuteFormOf("@echo Have a Nice Day!\r\n").farewell, "Have a Nice Day!");
}

// The planner looks at the disk, so each test starts with the same small set of real files. Plans
// without a directory argument look in the working directory, which the scratch directory becomes.
class ProgramLineTest : public ::testing::Test {
 protected:
  // The set covers the cases to tell apart: host executables, one with a blank in its name, DOS
  // programs by extension, a plain text file and a subdirectory. Tests look these names up in
  // other cases too, so a new file here must not match one of them.
  void SetUp() override {
    Make("tool", true);
    Make("my game", true);
    Make("GO.BAT");
    Make("game.exe");
    Make("readme.txt");
    // Read by a shell, this name would be two commands, and the second would leave a file PWNED;
    // it must be taken as one file name.
    Make("a;touch PWNED.exe");
    fs::create_directories(dir_.path() / "sub");
  }
  // Every file gets the same bytes whatever its name, so plans can differ only by name, extension
  // and execute permission.
  void Make(const std::string& name, bool executable = false) {
    WriteFile(dir_.path() / name, "#!/bin/sh\n");
    if (executable) fs::permissions(dir_.path() / name, fs::perms::owner_all);
  }
  ScratchDirectory dir_;
};

// A line is first tried as the name of a file, without regard to case and with an extension
// supplied if needed: GAME finds game.exe. A host executable runs natively, a DOS program goes to
// the engine, and an existing file that is neither is refused. What names no file, or only a
// directory such as sub, becomes a shell line, with a leading call removed.
TEST_F(ProgramLineTest, NamesRunAsFilesAndEverythingElseAsATypedCommandLine) {
  // A host path in the DOS spelling that a book holds; the plan must turn it back into
  // /usr/bin/touch.
  const std::string touch = DosPathOf("/usr/bin/touch");
  const struct {
    std::string line;
    ProgramWay way;
    std::string file;  // or the shell line
    std::vector<std::string> arguments;
  } rows[] = {
      {"tool -x  y", ProgramWay::Native, "./tool", {"-x", "y"}},
      {"TOOL", ProgramWay::Native, "./tool", {}},
      {"tool \"a b\" c\"\"d \"\"", ProgramWay::Native, "./tool", {"a b", "cd", ""}},
      {"my game", ProgramWay::Native, "./my game", {}},
      {touch + " X", ProgramWay::Native, "/usr/bin/touch", {"X"}},
      {"call go", ProgramWay::Dos, "./GO.BAT", {}},
      {"go", ProgramWay::Dos, "./GO.BAT", {}},
      {"GAME /fast", ProgramWay::Dos, "./game.exe", {"/fast"}},
      {"a;touch PWNED.exe", ProgramWay::Dos, "./a;touch PWNED.exe", {}},
      {"readme.txt", ProgramWay::NotRun, "./readme.txt", {}},
      {"echo hi > out.txt", ProgramWay::Shell, "echo hi > out.txt", {}},
      {"cd sub && make", ProgramWay::Shell, "cd sub && make", {}},
      {"call combat", ProgramWay::Shell, "combat", {}},
      {"ls -l", ProgramWay::Shell, "ls -l", {}},
      {"sub", ProgramWay::Shell, "sub", {}},
      {"call ", ProgramWay::NotRun, "", {}},
  };
  for (const auto& row : rows) {
    const ProgramPlan plan = PlanProgramLine(row.line);
    EXPECT_EQ(plan.way, row.way) << row.line;
    // The column called file holds the shell line in Shell rows, because such a plan carries its
    // text in shell_line.
    EXPECT_EQ(plan.way == ProgramWay::Shell ? plan.shell_line : plan.file, row.file) << row.line;
    EXPECT_EQ(plan.arguments, row.arguments) << row.line;
    // A failure is set exactly when the way is NotRun. A line for the shell is no failure at this
    // stage, even if its command may turn out not to exist.
    EXPECT_EQ(plan.failure.happened(), row.way == ProgramWay::NotRun) << row.line;
  }
  EXPECT_EQ(PlanProgramLine("readme.txt").failure.Text(),
            "Not run: \"readme.txt\" is not a program");
}

// A name longer than any file system allows is a name that is not there, wherever it stands.
TEST_F(ProgramLineTest, ANameTooLongForTheDiskIsNoFile) {
  // Common file systems allow 255 bytes in a name, so looking up 300 gives an error other than
  // "not found". The planner must take that as a missing file and not let the error escape.
  const std::string segment(300, 'n');
  for (const std::string& line :
       {segment, segment + " -x", "/tmp/" + segment + "/tool -x", "C:\\" + segment + "\\go"}) {
    // ReportOf gives the message of a failure raised inside the lambda, or "(no failure)", so an
    // error thrown by the look-up shows up as a readable mismatch.
    const std::string report = ReportOf([&] {
      const ProgramPlan plan = PlanProgramLine(line);
      EXPECT_EQ(plan.way, ProgramWay::Shell) << line.substr(0, 20);
    });
    EXPECT_EQ(report, "(no failure)");
  }
  RunSettings settings;
  // The same long name as the launch directory: here nothing may fall through to the shell, and
  // the directory is reported as missing.
  ExecuteForm form = ExecuteFormOf("@echo off\r\ncd C:\\" + segment + "\r\ngo\r\ncd " +
                                   DosPathOf(dir_.path().string()) + "\r\njot.bat\r\n");
  EXPECT_EQ(RunLaunchForm(form, settings).Text(),
            "Not run: the directory \"C:\\" + segment + "\" does not exist");
}

// A line that begins with "-" is a command like any other, never an option of the shell.
TEST_F(ProgramLineTest, ALineBeginningWithADashIsACommandForTheShell) {
  const std::string here = DosPathOf(dir_.path().string());
  // If the shell took the line's -c as its own option, it would run touch and create PWNED. The
  // expected message instead names the whole line as a command that was not found.
  const ExecuteForm form = ExecuteFormOf("@echo off\r\ncd " + here + "\r\n-c touch PWNED\r\ncd " +
                                         here + "\r\njot.bat\r\n");
  EXPECT_EQ(RunLaunchForm(form, RunSettings{}).Text(),
            "Cannot run \"-c touch PWNED\": command not found");
  EXPECT_FALSE(fs::exists(dir_.path() / "PWNED"));
}

// The tail is everything after the program's name, leading blanks and quotes included: "tail  x"
// gives two blanks and x. A leading call and the blank after it belong to neither name nor tail. A
// slash ends the name, so TAIL/x finds TAIL.COM with the tail /x.
TEST_F(ProgramLineTest, ADosProgramGetsTheRestOfItsLineAsItsCommandTailByteForByte) {
  Make("TAIL.COM");
  const struct {
    std::string line;
    ProgramWay way;
    std::string file;
    std::string tail;
  } rows[] = {
      {"TAIL.COM \"a b\"   c", ProgramWay::Dos, "./TAIL.COM", " \"a b\"   c"},
      {"tail  x", ProgramWay::Dos, "./TAIL.COM", "  x"},
      {"call tail x", ProgramWay::Dos, "./TAIL.COM", " x"},
      // A switch right after the name, as DOS reads it.
      {"TAIL/x", ProgramWay::Dos, "./TAIL.COM", "/x"},
      {"tail/x  /y", ProgramWay::Dos, "./TAIL.COM", "/x  /y"},
      {"go/q", ProgramWay::Dos, "./GO.BAT", "/q"},
      {"tool/x", ProgramWay::Native, "./tool", "/x"},
      // A TAB is a blank.
      {"TAIL\ta\tb", ProgramWay::Dos, "./TAIL.COM", "\ta\tb"},
      {"call\tgo", ProgramWay::Dos, "./GO.BAT", ""},
      {"sub/x", ProgramWay::Shell, "", ""},
      {"/x", ProgramWay::Shell, "", ""},
      {"", ProgramWay::Nothing, "", ""},
      {"  \t ", ProgramWay::Nothing, "", ""},
  };
  for (const auto& row : rows) {
    const ProgramPlan plan = PlanProgramLine(row.line);
    EXPECT_EQ(plan.way, row.way) << row.line;
    // Shell rows leave the file column empty and unchecked; their tail must still be empty.
    if (row.way != ProgramWay::Shell) {
      EXPECT_EQ(plan.file, row.file) << row.line;
    }
    EXPECT_EQ(plan.tail, row.tail) << row.line;
    // An empty or blank line is Nothing and no failure, unlike a call with no name after it, which
    // is NotRun.
    EXPECT_FALSE(plan.failure.happened()) << row.line;
  }
  // The split arguments differ from the tail: the two blanks separate and vanish, and the quotes
  // only keep "a b" together.
  EXPECT_EQ(PlanProgramLine("tool/x  \"a b\"").arguments, (std::vector<std::string>{"/x", "a b"}));
}

// Every look-up is made from the icon's directory, whatever the working directory is, and the
// program runs there while this process stays where it was.
TEST_F(ProgramLineTest, ALineIsPlannedAndRunFromItsDirectoryAndTheWorkingDirectoryStays) {
  ScratchDirectory elsewhere;  // the working directory now, which holds none of the files
  const std::string icon = dir_.path().string();
  EXPECT_EQ(PlanProgramLine("tool -x", icon).way, ProgramWay::Native);
  // The planned file stays relative to the directory that was passed in, so whoever runs the plan
  // must start the program in that same directory.
  EXPECT_EQ(PlanProgramLine("go", icon).file, "./GO.BAT");
  EXPECT_EQ(PlanProgramLine("sub\\..\\GAME.EXE", icon).way, ProgramWay::Dos);
  // Without the directory the same word is looked up in the working directory, where no GO.BAT
  // exists, so it falls to the shell.
  EXPECT_EQ(PlanProgramLine("go").way, ProgramWay::Shell);
  EXPECT_EQ(PlanChosenFile("my game", "my game", icon).way, ProgramWay::Native);
  // A chosen file that is not found is refused, where a typed line would have gone to the shell.
  EXPECT_EQ(PlanChosenFile("my game", "my game").way, ProgramWay::NotRun);

  fs::create_directories(dir_.path() / "Sub Dir");
  WriteFile(dir_.path() / "Sub Dir" / "run", "#!/bin/sh\npwd > where.txt\n");
  fs::permissions(dir_.path() / "Sub Dir" / "run", fs::perms::owner_all);
  RunSettings settings;
  settings.desk = DeskDirectory(icon);
  // A relative directory is the desk's; the line's name is found in it.
  for (const std::string& line : {std::string("run"), std::string("pwd > where2.txt")}) {
    // The form says "sub dir" while the disk has "Sub Dir", so the directory is matched without
    // regard to case. One line runs a native script, the other goes through the shell; both must
    // start in that directory.
    const ExecuteForm form = ExecuteFormOf("@echo off\r\ncd sub dir\r\n" + line + "\r\ncd " +
                                           DosPathOf(icon) + "\r\njot.bat\r\n");
    EXPECT_EQ(RunLaunchForm(form, settings).Text(), "") << line;
  }
  EXPECT_EQ(ReadFile(dir_.path() / "Sub Dir" / "where.txt"), icon + "/Sub Dir\n");
  EXPECT_EQ(ReadFile(dir_.path() / "Sub Dir" / "where2.txt"), icon + "/Sub Dir\n");
  // Checked after both launches: changing this process's own directory would break later relative
  // look-ups.
  EXPECT_EQ(fs::current_path(), elsewhere.path());
  // No directory: the desk's own.
  const ExecuteForm in_desk =
      ExecuteFormOf("@echo off\r\ncd \r\npwd > here.txt\r\ncd C:\\\r\njot.bat\r\n");
  ASSERT_EQ(in_desk.kind, ExecuteForm::Kind::Launch);
  EXPECT_EQ(RunLaunchForm(in_desk, settings).Text(), "");
  EXPECT_EQ(ReadFile(dir_.path() / "here.txt"), icon + "\n");
}

// The first argument is the line as written, the second the name that was chosen. The line must be
// that name, with or without a leading call; "tool; touch PWNED" does not match "tool", although
// tool exists and is executable.
TEST_F(ProgramLineTest, AChosenFileIsItsNameOrNothing) {
  EXPECT_EQ(PlanChosenFile("a;touch PWNED.exe", "a;touch PWNED.exe").way, ProgramWay::Dos);
  EXPECT_EQ(PlanChosenFile("call GO.BAT", "GO.BAT").file, "./GO.BAT");
  EXPECT_EQ(PlanChosenFile("my game", "my game").way, ProgramWay::Native);
  // Gone since it was chosen, or not what the line says: nothing runs, never a shell.
  const ProgramPlan gone = PlanChosenFile("x;touch PWNED", "x;touch PWNED");
  EXPECT_EQ(gone.way, ProgramWay::NotRun);
  EXPECT_EQ(gone.failure.Text(), "Not run: \"x;touch PWNED\" was not found");
  EXPECT_EQ(PlanChosenFile("tool; touch PWNED", "tool").way, ProgramWay::NotRun);
  // As a typed line, go would find GO.BAT. A chosen file gets no such help with case or extension.
  EXPECT_EQ(PlanChosenFile("go", "GO").way, ProgramWay::NotRun);
}

// A long name gets its DOS short form: blanks dropped, capitals, six characters and ~1, the
// extension cut to three. "A Long Directory Name" thus becomes ALONGD~1. "Program Files" and
// "Program Data" both shorten to PROGRA, so which of them gets ~1 is not certain and neither is
// reachable.
TEST(DosNamesTest, TheEngineReachesPlainNamesAndCertainShortNamesOnly) {
  ScratchDirectory dir{ScratchDirectory::DosReachable{}};
  for (const char* name :
       {"go.bat", "A Long Directory Name", "tmp.XYZabc123", "Program Files", "Program Data",
        "case.txt", "CASE.TXT", "a;b.exe", "x+y", "100%", "readme.text", "a.b.c", ".hidden"})
    WriteFile(dir.path() / name, "");
  const auto Dos = [&dir](const std::string& name) {
    return DosEnginePath((dir.path() / name).string()).value_or("(none)");
  };
  const std::string here = DosEnginePath(dir.path().string()).value_or("(none)");
  // Must stop the test: with an unreachable directory every name in it would give "(none)", and
  // the refusals below would pass for the wrong reason.
  ASSERT_NE(here, "(none)");
  EXPECT_EQ(Dos("go.bat"), here + "\\GO.BAT");
  EXPECT_EQ(Dos("A Long Directory Name"), here + "\\ALONGD~1");
  EXPECT_EQ(Dos("tmp.XYZabc123"), here + "\\TMP~1.XYZ");
  EXPECT_EQ(Dos("readme.text"), here + "\\README~1.TEX");
  // Numbered in an order the engine picks, or not a DOS name at all: not reachable.
  for (const char* name : {"Program Files", "case.txt", "a;b.exe", "x+y", "100%", "a.b.c"})
    EXPECT_EQ(Dos(name), "(none)") << name;
  // The host's root is the engine's drive C:, and ".." is resolved before the path is translated.
  EXPECT_EQ(DosEnginePath("/"), "C:\\");
  EXPECT_EQ(DosEnginePath("/usr/bin/../lib"), "C:\\USR\\LIB");
  EXPECT_TRUE(IsPlainDosName("GO.BAT"));
  // Plain means already in DOS form: capitals, and at most eight characters before the dot.
  // TOOLONGNAME has eleven.
  EXPECT_FALSE(IsPlainDosName("go.bat"));
  EXPECT_FALSE(IsPlainDosName("TOOLONGNAME.EXE"));
}

// The result lists drive letters as capitals in the order of their mounts, so d, e and an imgmount
// of c give DEC. Only lines in the autoexec section count; section names and commands match in any
// case, with or without a leading @.
TEST(DosEngineTest, ADesksConfigurationMountsTheDrivesItsAutoexecMounts) {
  const struct {
    const char* config;
    const char* drives;
  } rows[] = {
      {"[autoexec]\nmount c ~/dos\n", "C"},
      {"[sdl]\nfullscreen=false\n[AUTOEXEC]\n@MOUNT C: \"/my dos\"\nc:\n", "C"},
      {"[autoexec]\r\nmount d /cd -t cdrom\r\nmount -t dir e /e\r\nimgmount c hd.img\r\n", "DEC"},
      // Not mounts: another section, an unmount, a listing, a comment, no path.
      {"[dos]\nmount c /x\n[autoexec]\n", ""},
      {"[autoexec]\nmount -u c\nmount\n# mount c /x\nmount c\necho mount c /x\n", ""},
      // An unmount, as written before a mount of another C:, or quiet.
      {"[autoexec]\nmount -u c > NUL\n@MOUNT C -U\nmount -u c /x\n", ""},
      {"[autoexec]\nmount cc /x\nmount 1 /x\n", ""},
      {"", ""},
  };
  for (const auto& row : rows) EXPECT_EQ(DrivesMountedBy(row.config), row.drives) << row.config;
  // The batch file's drive is the first free letter going down from Y:, so with Y: and X: taken it
  // is W:.
  EXPECT_EQ(BatchDriveFor("[autoexec]\nmount c /a\n"), 'Y');
  EXPECT_EQ(BatchDriveFor("[autoexec]\nmount y /a\nmount x /b\n"), 'W');
  std::string every = "[autoexec]\n";
  // D: to Y: are all taken but C: is not, and the answer is still 0: C: is never offered for the
  // batch file.
  for (char drive = 'D'; drive <= 'Y'; ++drive) every += std::string("mount ") + drive + " /a\n";
  EXPECT_EQ(BatchDriveFor(every), 0);
}

TEST(DosEngineTest, ABatchFileRunsWithTheConfigurationsDrivesAndNoneOfItsLinesIsACommandLine) {
  DosBatchRun run;
  // The percent sign must come out doubled in the mount command, or the engine could read it as
  // the start of a variable.
  run.batch_directory = "/home/ann/100% sure/desk/.dos";
  run.config_file = "/home/ann/desk/dosbox.conf";
  run.config_text = "[autoexec]\nmount c /home/ann/dos\nmount y /y\n";
  // The configuration holds Y:, so the batch file's directory goes on X:. Since the line starts
  // from C:, the batch file has to be called by its full path, X:\EXECUTE.BAT.
  run.start_drive = 'C';
  const auto argv = DosBatchCommand(run);
  ASSERT_TRUE(argv.has_value());
  const std::vector<std::string> expected = {"dosbox",
                                             "-conf",
                                             "/home/ann/desk/dosbox.conf",
                                             "-c",
                                             "@mount X \"/home/ann/100%% sure/desk/.dos\" > NUL",
                                             "-c",
                                             "@C:",
                                             "-c",
                                             "@cls",
                                             "-c",
                                             "@call X:\\EXECUTE.BAT",
                                             "-c",
                                             "@exit"};
  EXPECT_EQ(*argv, expected);
  // A quote inside the path would end the quoted mount argument early, so no command is built at
  // all.
  run.batch_directory = "/home/ann/a\"b/.dos";
  EXPECT_FALSE(DosBatchCommand(run).has_value());
}

// The desk's configuration takes C: and Y:, the program's own takes X:, which leaves W:. The
// program's file is passed second so that its settings override the desk's.
TEST(DosEngineTest, AProgramsOwnConfigurationIsReadAfterTheDesksAndItsDrivesAreLeftFree) {
  DosBatchRun run;
  run.batch_directory = "/home/ann/desk/.dos";
  run.config_file = "/home/ann/desk/dosbox.conf";
  run.config_text = "[autoexec]\nmount c /home/ann/dos\nmount y /y\n";
  run.program_config_file = "/home/ann/dos/GAMES/dosbox.conf";
  run.program_config_text = "[cpu]\ncycles=fixed 9000\n[autoexec]\nmount x /x\n";
  // With no start drive the engine changes to the batch drive itself, and execute.bat is called by
  // its bare name.
  run.start_drive = 0;
  const auto argv = DosBatchCommand(run);
  ASSERT_TRUE(argv.has_value());
  const std::vector<std::string> expected = {"dosbox",
                                             "-conf",
                                             "/home/ann/desk/dosbox.conf",
                                             "-conf",
                                             "/home/ann/dos/GAMES/dosbox.conf",
                                             "-c",
                                             "@mount W \"/home/ann/desk/.dos\" > NUL",
                                             "-c",
                                             "@W:",
                                             "-c",
                                             "@cls",
                                             "-c",
                                             "@call execute.bat",
                                             "-c",
                                             "@exit"};
  EXPECT_EQ(*argv, expected);
  // Between them they may leave no drive at all.
  std::string rest = "[autoexec]\n";
  // D: to W: here, with C: and Y: from the desk's configuration, leave just X:; one more mount
  // takes that too.
  for (char drive = 'D'; drive <= 'W'; ++drive) rest += std::string("mount ") + drive + " /a\n";
  EXPECT_EQ(BatchDriveFor(run.config_text, rest), 'X');
  EXPECT_EQ(BatchDriveFor(run.config_text, rest + "mount x /b\n"), 0);
}

}  // namespace
}  // namespace iconbook
