/*
 * Checks DOS-style commands run on the host's files: how names match a wildcard pattern, and what
 * listings, the current directory, echo and rename leave behind. The fixture gives RunCommand an
 * output file and reads it back, so the text is compared exactly, line endings included. Relative
 * names count on the current directory being the scratch directory; the test that moves away from
 * it uses full paths from then on.
 */
#include "machine/commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "console/console.h"
#include "machine/dos_path.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

TEST(DosPatternTest, WildcardsMatchAsInDos) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // A name without a dot counts as having an empty extension: go matches both go.* and go. while
  // go.bat fails the latter. A star must be able to try again further on: for abcb against a*b,
  // stopping at the first b leaves cb over, so the star has to take bc.
  const std::vector<Case> cases = {
      {"readme", "*.*", true},
      {"a.b.c", "*.*", true},
      {"GO.BAT", "go.*", true},
      {"go", "go.*", true},
      {"go.exe", "GO.*", true},
      {"gopher.bat", "go.*", false},
      {"Yes.pic", "*.PIC", true},
      {"yes.pict", "*.pic", false},
      {"picture", "*.pic", false},
      {"cat", "c?t", true},
      {"ct", "c?t", false},
      {"coat", "c?t", false},
      {"abcb", "a*b", true},
      {"abcd", "a*b", false},
      {"mississippi", "m*iss*ppi", true},
      {"mississippi", "m*iss*ppx", false},
      {"notes.txt", "N*S.T?T", true},
      {"go", "go.", true},
      {"go.bat", "go.", false},
      {"anything", "*", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesDosPattern(c.name, c.pattern), c.matches) << c.name << " / " << c.pattern;
}

class CommandTest : public ::testing::Test {
 protected:
  Console& session() { return session_; }

  // The output file, as a redirection would leave it.
  std::string Run(CommandForm form, const std::string& argument) {
    RunCommand(session().machine, form, argument, "out.~~");
    return ReadFile("out.~~");
  }

  // session_ is built from backend_, so it must be declared after it: members are built in this
  // order and destroyed in reverse.
  ScratchDirectory scratch_;
  HeadlessBackend backend_;
  Console session_{backend_};
};

TEST_F(CommandTest, ListingsSortAndFilterNames) {
  for (const char* dir :
       {"listing", "listing/Games", "listing/apps", "listing/Zeta", "listing/.hidden"})
    fs::create_directory(dir);
  for (const char* file : {"listing/b.txt", "listing/A.TXT", "listing/c.pic", "listing/readme",
                           "listing/x.dat", "listing/X.dat", "listing/.profile", "top.pic"})
    WriteFile(file, "");
  // A link's target is read from the link's own directory, so apps here means listing/apps. The
  // expected lines put link_dir among the directories and link.txt among the files, and leave out
  // broken.txt, whose target does not exist.
  fs::create_directory_symlink("apps", "listing/link_dir");
  fs::create_symlink("b.txt", "listing/link.txt");
  fs::create_symlink("nowhere", "listing/broken.txt");
  const std::string dos_listing = DosPathOf(fs::canonical(scratch_.path()).string()) + "\\listing";

  const std::string everything =
      "apps\r\nGames\r\nlink_dir\r\nZeta\r\n"
      "A.TXT\r\nb.txt\r\nc.pic\r\nlink.txt\r\nreadme\r\nX.dat\r\nx.dat\r\n";
  struct Case {
    CommandForm form;
    std::string pattern;
    std::string lines;
  };
  // DirSorted puts directories before files, while DirBare mixes both in one order that ignores
  // case. A drive with no backslash, as in C:*.pic, means the current directory and not the root.
  const std::vector<Case> cases = {
      {CommandForm::DirSorted, "listing\\*.*", everything},
      {CommandForm::DirSorted, "LISTING/", everything},
      {CommandForm::DirSorted, "listing", everything},  // a directory lists what is in it
      {CommandForm::DirSorted, dos_listing + "\\*.*", everything},
      {CommandForm::DirBare, "listing\\*.*",
       "A.TXT\r\napps\r\nb.txt\r\nc.pic\r\nGames\r\nlink.txt\r\nlink_dir\r\nreadme\r\n"
       "X.dat\r\nx.dat\r\nZeta\r\n"},
      {CommandForm::DirFilesSorted, "listing\\*.TXT", "A.TXT\r\nb.txt\r\nlink.txt\r\n"},
      {CommandForm::DirFilesSorted, "listing\\README", "readme\r\n"},
      {CommandForm::DirDirectoriesSorted, "listing\\*.*", "apps\r\nGames\r\nlink_dir\r\nZeta\r\n"},
      {CommandForm::DirDirectoriesSorted, "listing\\*.pic", ""},
      {CommandForm::DirSorted, dos_listing + "\\*.pic", "c.pic\r\n"},
      {CommandForm::DirSorted, "C:*.pic", "top.pic\r\n"},
      {CommandForm::DirSorted, "*.pic", "top.pic\r\n"},
      {CommandForm::DirSorted, "listing\\*.xyz", ""},
      {CommandForm::DirSorted, "listing\\.*", ""},
      {CommandForm::DirSorted, "missing\\*.*", ""},
      {CommandForm::DirSorted, "D:\\*.*", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    // Old contents show that a listing without matches still empties the file: the *.xyz case must
    // read back as nothing.
    WriteFile("out.~~", "stale\r\n");
    EXPECT_EQ(Run(c.form, c.pattern), c.lines);
  }
}

TEST_F(CommandTest, RootIsListedForCBackslash) {
  // The first name of the scratch directory's path is a directory at the root.
  const fs::path real = fs::canonical(scratch_.path());
  // The first element of an absolute path is the root itself, so the next one is the name: /tmp/x
  // gives tmp.
  const std::string first = std::next(real.begin())->string();
  ASSERT_FALSE(first.empty());
  for (const char* root : {"C:\\*.*", "C:\\\\*.*", "\\*"})
    EXPECT_NE(Run(CommandForm::DirDirectoriesSorted, root).find(first + "\r\n"), std::string::npos)
        << root;
}

TEST_F(CommandTest, TheOutputFileIsThereBeforeTheListing) {
  EXPECT_EQ(Run(CommandForm::DirBare, "*.~~"), "out.~~\r\n");
}

TEST_F(CommandTest, CdAndEchoPrintOneLine) {
  EXPECT_EQ(Run(CommandForm::Cd, ""), DosPathOf(fs::canonical(scratch_.path()).string()) + "\r\n");
  EXPECT_EQ(Run(CommandForm::Echo, "1"), "1 \r\n");
  EXPECT_EQ(Run(CommandForm::Echo, "a b"), "a b \r\n");
  fs::current_path("/");
  // The output path is absolute because the current directory is now the root, where a bare name
  // would end up.
  RunCommand(session().machine, CommandForm::Cd, "", scratch_.path().string() + "/root.~~");
  EXPECT_EQ(ReadFile(scratch_.path() / "root.~~"), "C:\\\r\n");
  // Read back, the line is the directory whole, commas, quotes and blanks included.
  const fs::path odd = scratch_.path() / "games, \"old\" ones ";
  fs::create_directory(odd);
  fs::current_path(odd);
  EXPECT_EQ(CurrentDirectoryThroughCd(session().machine), DosPathOf(fs::canonical(odd).string()));
}

TEST_F(CommandTest, RenameReplacesTheTarget) {
  WriteFile("book.new", "new");
  WriteFile("Book.dat", "old");
  // Both names are found whatever their case, and the target keeps its spelling, Book.dat. The
  // output name is empty, and no output file may appear.
  RunCommand(session().machine, CommandForm::Rename, "BOOK.NEW", "", "book.DAT");
  EXPECT_FALSE(fs::exists("book.new"));
  EXPECT_EQ(ReadFile("Book.dat"), "new");
  EXPECT_FALSE(fs::exists("out.~~"));

  try {
    RunCommand(session().machine, CommandForm::Rename, "gone.new", "", "book.dat");
    ADD_FAILURE() << "renaming a missing file went through";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(), "cannot rename 'gone.new' to 'book.dat': no such file");
  }
  EXPECT_EQ(ReadFile("Book.dat"), "new");
}

}  // namespace
}  // namespace iconbook
