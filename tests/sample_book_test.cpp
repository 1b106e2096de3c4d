// The sample desk names its directories by the user's places; a new desk gets them as the
// user's own directories when it is filled.

#include "runner/sample_book.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "machine/dos_path.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

TEST(SampleBookTest, OnlyWholePlaceLinesAreReplaced) {
  const std::map<std::string, std::string> places{{"%HOME%", "C:\\home\\ann"},
                                                  {"%MUSIC%", "C:\\home\\ann\\Musik"}};
  const struct {
    const char* book;
    const char* expected;
  } cases[] = {
      {"%HOME%\r\n", "C:\\home\\ann\r\n"},
      {"a\r\n%MUSIC%\r\nb\r\n", "a\r\nC:\\home\\ann\\Musik\r\nb\r\n"},
      {"%HOME%", "C:\\home\\ann"},
      {"%HOME%\n%HOME%\n", "C:\\home\\ann\nC:\\home\\ann\n"},
      // Within other text, or not a place: left as written.
      {"cd %HOME%\r\n %HOME%\r\n%HOME%x\r\n", "cd %HOME%\r\n %HOME%\r\n%HOME%x\r\n"},
      {"%PICTURES%\r\n", "%PICTURES%\r\n"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WithPlaces(c.book, places), c.expected) << c.book;
}

// A new desk filled through iconbook: the user's home and Music directory, no Pictures
// directory (so the home); every icon's picture and directory exist.
TEST(SampleBookTest, ANewDeskPointsIntoTheUsersHome) {
  ScratchDirectory dir;
  const fs::path home = dir.path() / "home";
  fs::create_directories(home / "Musik");
  fs::create_directories(home / ".config");
  WriteFile(home / ".config" / "user-dirs.dirs",
            "XDG_MUSIC_DIR=\"$HOME/Musik\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  ScopedVariable home_variable("HOME", home.string());
  ScopedVariable config_variable("XDG_CONFIG_HOME", "");
  WriteFile(dir.path() / "exit.script",
            "wait 0.1\nchoose File | Exit\nwait 0.1\nclick 260 255\nwait 0.5\n");
  const fs::path desk = dir.path() / "desk";
  const auto result =
      RunProgram(dir.path(), {ICONBOOK_BINARY, "--script", "exit.script", desk.string()});
  ASSERT_EQ(result.status, 0) << result.output;

  const std::string book = ReadFile(desk / "book.dat");
  EXPECT_EQ(book.find('%'), std::string::npos) << book;
  EXPECT_EQ(book.find("\nC:\\tmp\r"), std::string::npos) << book;
  // An icon block: picture, "[", x, y, program, directory, "]".
  const std::regex icon(
      "([^\r\n]+)\r\n\\[\r\n[^\r\n]*\r\n[^\r\n]*\r\n([^\r\n]+)\r\n([^\r\n]+)\r\n\\]");
  std::set<std::string> directories;
  int icons = 0;
  for (std::sregex_iterator it(book.begin(), book.end(), icon), end; it != end; ++it, ++icons) {
    EXPECT_TRUE(fs::exists(desk / (*it)[1].str())) << (*it)[1];
    const auto host = HostPath((*it)[3].str());
    ASSERT_TRUE(host.has_value()) << (*it)[3];
    EXPECT_TRUE(fs::is_directory(*host)) << (*it)[3];
    directories.insert((*it)[3].str());
  }
  EXPECT_GE(icons, 6);
  EXPECT_EQ(directories, (std::set<std::string>{DosPathOf(home.string()),
                                                DosPathOf((home / "Musik").string())}));
}

}  // namespace
}  // namespace iconbook
