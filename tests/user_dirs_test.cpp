// Where F12 saves: the Pictures directory that user-dirs.dirs names, when it exists and is not
// the home itself, else the home; the desk only when there is no home.

#include "host/user_dirs.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

// Runs ScreenshotDirectory against a table of small home directories, one per row. The test builds
// a row's home and config directory in a scratch directory, writes its user-dirs.dirs if it has
// one, points the environment at them and compares the returned path. The argument "DESK" is a
// marker, so a row expecting it shows that the fallback came back.
struct UserDirsCase {
  const char* name;
  const char* dirs_file;  // nullptr: no file
  // Relative to the home; a row with no_home must leave this empty, since creating a child would
  // create the home too.
  std::vector<std::string> made;
  const char* expected;         // relative to the home ("" the home); "DESK" for the fallback
  bool config_in_home = false;  // XDG_CONFIG_HOME unset: ~/.config
  bool no_home = false;         // HOME names no directory
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of
// UserDirsCase.
void PrintTo(const UserDirsCase& c, std::ostream* out) {
  *out << c.name;
}

class ScreenshotDirectoryTest : public ::testing::TestWithParam<UserDirsCase> {};

TEST_P(ScreenshotDirectoryTest, PicksThePicturesDirectoryOrTheHome) {
  const auto& c = GetParam();
  ScratchDirectory dir;
  const fs::path home = dir.path() / "home";
  const fs::path config = c.config_in_home ? home / ".config" : dir.path() / "config";
  // With config_in_home this also creates the home, as the parent of .config.
  fs::create_directories(config);
  if (!c.no_home) fs::create_directories(home);
  for (const auto& made : c.made) fs::create_directories(home / made);
  if (c.dirs_file != nullptr) {
    std::string text = c.dirs_file;
    // Each search starts over from the front, so the loop ends only if the home's own path has no
    // "ABS" in it.
    for (std::size_t at; (at = text.find("ABS")) != std::string::npos;)
      text.replace(at, 3, home.string());
    WriteFile(config / "user-dirs.dirs", text);
  }
  ScopedVariable home_variable("HOME", home.string());
  ScopedVariable config_variable("XDG_CONFIG_HOME", c.config_in_home ? "" : config.string());
  // The empty case stands apart because home / "" would end in a slash and not compare equal.
  const std::string expected = std::string(c.expected) == "DESK" ? "DESK"
                               : *c.expected == '\0'             ? home.string()
                                                                 : (home / c.expected).string();
  EXPECT_EQ(ScreenshotDirectory("DESK"), expected);
}

// NoFile and Unquoted create Pictures all the same, so getting the home there cannot be put down
// to a missing directory.
INSTANTIATE_TEST_SUITE_P(
    UserDirs, ScreenshotDirectoryTest,
    ::testing::Values(
        UserDirsCase{"NoFile", nullptr, {"Pictures"}, ""},
        UserDirsCase{"UnderHome",
                     "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                     "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
                     {"Bilder"},
                     "Bilder"},
        UserDirsCase{"ConfigInHome",
                     "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n",
                     {"Pictures"},
                     "Pictures",
                     true},
        UserDirsCase{"Absolute", "XDG_PICTURES_DIR=\"ABS/shots\"\n", {"shots"}, "shots"},
        UserDirsCase{"Missing", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", {}, ""},
        UserDirsCase{"TurnedOff", "XDG_PICTURES_DIR=\"$HOME/\"\n", {}, ""},
        UserDirsCase{"Unquoted", "XDG_PICTURES_DIR=$HOME/Pictures\n", {"Pictures"}, ""},
        UserDirsCase{"NoHome", nullptr, {}, "DESK", false, true}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace iconbook
