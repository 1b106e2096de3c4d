// iconbook's command line: the help and the version, refused options and values, and a
// double-click time that reaches the launcher through the relaunch cycle.

#include <gtest/gtest.h>

#include "machine/dos_path.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

// The exit status must match exactly, while each text in output_holds need only occur somewhere in
// the output, in no set order.
struct CommandLineCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  std::vector<std::string> output_holds;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CommandLineCase; without it a failing case is printed as raw bytes.
void PrintTo(const CommandLineCase& c, std::ostream* out) {
  *out << c.name;
}

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, AnswersWithStatusAndText) {
  ScratchDirectory dir;
  // RunProgram is given the whole argument vector, so the binary's path comes first: the Version
  // case runs as the binary followed by --version.
  std::vector<std::string> argv{ICONBOOK_BINARY};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const auto result = RunProgram(dir.path(), argv);
  EXPECT_EQ(result.status, GetParam().status) << result.output;
  for (const auto& text : GetParam().output_holds)
    EXPECT_NE(result.output.find(text), std::string::npos) << "no '" << text << "' in\n"
                                                           << result.output;
  // Nothing here may start the launcher: no desk appears.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// The lambda at the end turns each name field into a test name, so the names must be unique and
// hold only letters, digits or underscores. The refused rows expect status 2, the help and version
// rows 0.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"Help",
                        {"--help"},
                        0,
                        {"Usage: iconbook [OPTION]... [DESK]", "--double-click-time SECONDS",
                         "Files:", "book.dat", "Environment:", "XDG_DATA_HOME", "Exit status:"}},
        CommandLineCase{"ShortHelp", {"-h"}, 0, {"Usage: iconbook"}},
        CommandLineCase{"Version", {"--version"}, 0, {"iconbook " ICONBOOK_VERSION "\n"}},
        CommandLineCase{"UnknownLongOption",
                        {"--fullscreen"},
                        2,
                        {"unknown option '--fullscreen'", "Try 'iconbook --help'"}},
        CommandLineCase{"UnknownShortOption", {"-q"}, 2, {"unknown option '-q'"}},
        CommandLineCase{"MissingValue", {"--script"}, 2, {"option '--script' needs a value"}},
        CommandLineCase{"ValueNotWanted", {"--help=yes"}, 2, {"'--help' takes no value"}},
        CommandLineCase{"TimeNotANumber",
                        {"--double-click-time", "slow"},
                        2,
                        {"invalid double-click time 'slow'"}},
        CommandLineCase{"TimeTooLong", {"--double-click-time=9"}, 2, {"invalid double-click"}},
        CommandLineCase{"TimeWithAComma", {"--double-click-time=0,4"}, 2, {"invalid"}},
        CommandLineCase{"TwoDesks", {"one", "two"}, 2, {"more than one desk given: 'two'"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Two presses 0.3 s apart on an icon: too slow for the default 0.2 s, a double click with 0.5.
TEST(DoubleClickTimeTest, TheOptionReachesTheLauncher) {
  for (const bool slower : {false, true}) {
    SCOPED_TRACE(slower ? "--double-click-time 0.5" : "default");
    ScratchDirectory dir;
    const fs::path desk = dir.path() / "desk";
    fs::create_directories(desk);
    // The sample desk goes in before the book is written: copy_file fails on a name that is
    // already there, so book.dat can only be replaced after the copy.
    for (const auto& entry : fs::directory_iterator(ICONBOOK_DESK_DIR))
      fs::copy_file(entry.path(), desk / entry.path().filename());
    WriteFile(dir.path() / "marker", "#!/bin/sh\necho ran > marker.txt\n");
    fs::permissions(dir.path() / "marker", fs::perms::owner_all);
    // The icon's place is 100, 100, so the script's pointer at 110, 110 presses on it. Its
    // directory is the scratch directory, not the desk, which is why marker.txt is looked for
    // there.
    WriteFile(desk / "book.dat", "One\r\n{\r\nmusic.pic\r\n[\r\n100\r\n100\r\nmarker\r\n" +
                                     DosPathOf(dir.path().string()) + "\r\n]\r\n}\r\n");
    WriteFile(dir.path() / "slow.script",
              "wait 0.1\nmove 110 110\npress left\nrelease left\nwait 0.3\npress left\n"
              "release left\nwait 0.5\nclose\nwait 0.1\n");
    std::vector<std::string> argv{ICONBOOK_BINARY, "--script", "slow.script"};
    if (slower) argv.insert(argv.begin() + 1, {"--double-click-time", "0.5"});
    argv.push_back(desk.string());
    const auto result = RunProgram(dir.path(), argv);
    EXPECT_EQ(result.status, 0) << result.output;
    // Checked both ways: the file must be missing after the default run, as 0.3 is over 0.2, and
    // present with the option, as 0.3 is under 0.5.
    EXPECT_EQ(fs::exists(dir.path() / "marker.txt"), slower) << result.output;
  }
}

}  // namespace
}  // namespace iconbook
