// Icons whose wrapper is there but whose program would do nothing: a terminal around a program
// that is missing, xdg-open with nothing to open its target with. Each case on a fixture desktop
// of its own (PATH, the XDG directories, $BROWSER); the verdict on a directory or a link agrees
// with what the real xdg-open does on the same desktop; the package hints name packages that
// iconbook's package depends on or recommends, for every program the sample desk starts.

#include "runner/wrapped_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "book/book_file.h"
#include "runner/icon_check.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

// A desktop of a test's own, in a scratch directory that is the current one: a PATH holding only
// what a case puts there, XDG directories, no desktop environment, no browser named.
class FixtureDesktop {
 public:
  FixtureDesktop()
      : path_("PATH", (root() / "bin").string()),
        home_("HOME", (root() / "home").string()),
        data_home_("XDG_DATA_HOME", (root() / "data-home").string()),
        data_dirs_("XDG_DATA_DIRS", (root() / "data").string()),
        config_home_("XDG_CONFIG_HOME", (root() / "config").string()),
        config_dirs_("XDG_CONFIG_DIRS", (root() / "config-dirs").string()),
        browser_("BROWSER", ""),
        current_desktop_("XDG_CURRENT_DESKTOP", ""),
        session_("DESKTOP_SESSION", ""),
        kde_("KDE_FULL_SESSION", ""),
        gnome_("GNOME_DESKTOP_SESSION_ID", ""),
        mate_("MATE_DESKTOP_SESSION_ID", ""),
        menu_prefix_("XDG_MENU_PREFIX", ""),
        mailcaps_("MAILCAPS", (root() / "no-mailcap").string()) {
    for (const char* dir : {"bin", "home", "data-home", "data/applications", "config",
                            "config-dirs", "desk/Music Box"})
      fs::create_directories(root() / dir);
    WriteFile(root() / "desk/notes.txt", "notes\n");
    Program("x-terminal-emulator");
    Program("xdg-open");
    // What tells xdg-open a directory's type: mimetype and the MIME database it reads.
    Program("mimetype");
    fs::create_directories(root() / "data/mime");
    WriteFile(root() / "data/mime/globs", "text/plain:*.txt\n");
  }
  fs::path root() const { return scratch_.path(); }
  std::string Desk() const { return (root() / "desk").string(); }
  // A program of the fixture's PATH that does nothing and succeeds.
  void Program(const std::string& name) {
    WriteFile(root() / "bin" / name, "#!/bin/sh\nexit 0\n");
    fs::permissions(root() / "bin" / name, fs::perms::owner_all);
  }
  // A desktop file of the fixture's data directory.
  void Application(const std::string& id, const std::string& lines) {
    WriteFile(root() / "data/applications" / id, "[Desktop Entry]\nType=Application\n" + lines);
  }

 private:
  ScratchDirectory scratch_;
  ScopedVariable path_, home_, data_home_, data_dirs_, config_home_, config_dirs_, browser_,
      current_desktop_, session_, kde_, gnome_, mate_, menu_prefix_, mailcaps_;
};

struct WrapperCase {
  const char* what;
  std::string line;
  std::function<void(FixtureDesktop&)> desktop;  // what the fixture's desktop has
  std::string why;                               // "" for an icon that does something
  bool opener = false;  // a directory or a link for xdg-open: the real one agrees
};

void Nothing(FixtureDesktop&) {}

const std::string kNoDirectories =
    "xdg-open has no program for directories: install the pcmanfm "
    "package";

std::vector<WrapperCase> Cases() {
  return {
      {"a terminal around a missing program, which the desk knows", "x-terminal-emulator -e editor",
       Nothing, "the program editor cannot be found: install the nano package"},
      {"a terminal around a program that is there", "x-terminal-emulator -e editor",
       [](FixtureDesktop& t) { t.Program("editor"); }, ""},
      {"a quoted program of no package the desk knows", "x-terminal-emulator -e 'my tool' -x",
       Nothing, "the program my tool cannot be found"},
      {"the terminal itself missing is the plain look's", "x-terminal-emulator -e editor",
       [](FixtureDesktop& t) { fs::remove(t.root() / "bin/x-terminal-emulator"); }, ""},
      {"a line a shell expands is not judged", "x-terminal-emulator -e $EDITOR", Nothing, ""},
      {"a directory nothing opens", "xdg-open .", Nothing, kNoDirectories, true},
      {"a quoted directory nothing opens", "xdg-open \"Music Box\"", Nothing, kNoDirectories, true},
      {"xdg-open named by its path", "BIN/xdg-open .", Nothing, kNoDirectories, true},
      {"a desktop file that lists directories", "xdg-open .",
       [](FixtureDesktop& t) {
         t.Program("files");
         t.Application("files.desktop", "Name=Files\nExec=files %U\nMimeType=inode/directory;\n");
       },
       "", true},
      {"the default of a mimeapps.list, its program there", "xdg-open .",
       [](FixtureDesktop& t) {
         t.Program("files");
         t.Application("files.desktop", "Name=Files\nExec=files %U\n");
         WriteFile(t.root() / "config/mimeapps.list",
                   "[Added Associations]\ninode/directory=none.desktop;\n"
                   "[Default Applications]\ninode/directory=files.desktop;\n");
       },
       "", true},
      {"the default of a mimeapps.list, its program gone", "xdg-open .",
       [](FixtureDesktop& t) {
         t.Application("files.desktop", "Name=Files\nExec=files %U\n");
         WriteFile(t.root() / "config/mimeapps.list",
                   "[Default Applications]\ninode/directory=files.desktop;\n");
       },
       kNoDirectories, true},
      {"a line of mimeinfo.cache", "xdg-open .",
       [](FixtureDesktop& t) {
         t.Program("files");
         t.Application("files.desktop", "Name=Files\nExec=files %U\n");
         WriteFile(t.root() / "data/applications/mimeinfo.cache",
                   "[MIME Cache]\ninode/directory=files.desktop;\n");
       },
       "", true},
      {"a directory's application, but no MIME database to tell it is one", "xdg-open .",
       [](FixtureDesktop& t) {
         t.Program("files");
         t.Application("files.desktop", "Name=Files\nExec=files %U\nMimeType=inode/directory;\n");
         fs::remove(t.root() / "data/mime/globs");
       },
       kNoDirectories, true},
      {"a web browser xdg-open falls back on", "xdg-open .",
       [](FixtureDesktop& t) { t.Program("x-www-browser"); }, ""},
      {"the browser $BROWSER names", "xdg-open .",
       [](FixtureDesktop& t) {
         t.Program("my-browser");
         ::setenv("BROWSER", "gone-browser:my-browser %s", 1);
       },
       "", true},
      {"$BROWSER takes the place of the usual browsers", "xdg-open .",
       [](FixtureDesktop& t) {
         t.Program("x-www-browser");
         ::setenv("BROWSER", "gone-browser", 1);
       },
       kNoDirectories, true},
      {"a link nothing opens", "xdg-open https://www.debian.org/", Nothing,
       "xdg-open has no program for https: links: install the dillo package", true},
      {"a link the browser opens", "xdg-open https://www.debian.org/",
       [](FixtureDesktop& t) { t.Program("w3m"); }, ""},
      {"a desktop environment's own opener is not foreseen", "xdg-open .",
       [](FixtureDesktop&) { ::setenv("XDG_CURRENT_DESKTOP", "GNOME", 1); }, ""},
      {"a file, whose type its contents tell, is not judged", "xdg-open notes.txt", Nothing, ""},
      {"a target that is not there", "xdg-open gone.txt", Nothing,
       "the file gone.txt does not exist"},
  };
}

std::string WithBin(std::string line, const fs::path& root) {
  if (line.starts_with("BIN/")) line.replace(0, 3, (root / "bin").string());
  return line;
}

TEST(WrappedProgram, EachWrapperIsJudgedByWhatItWouldStart) {
  for (const WrapperCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    FixtureDesktop fresh;  // a desktop of the case's own
    c.desktop(fresh);
    EXPECT_EQ(WrappedProgramProblem(WithBin(c.line, fresh.root()), fresh.Desk()), c.why);
  }
}

// The real xdg-open, run on each case's desktop (with the system's tools on PATH, and $BROWSER
// naming none unless the case names one, so that no browser of the system is started), says "no
// method available" exactly where the check finds nothing to open the target with.
TEST(WrappedProgram, TheRealXdgOpenAgreesOnDirectoriesAndLinks) {
  const std::string xdg_open = "/usr/bin/xdg-open";
  ASSERT_TRUE(fs::exists(xdg_open)) << "xdg-utils is installed by tools/install-deps.sh";
  for (const WrapperCase& c : Cases()) {
    if (!c.opener) continue;
    SCOPED_TRACE(c.what);
    FixtureDesktop fresh;
    c.desktop(fresh);
    // The system's own xdg-open and mimetype, or file, run.
    fs::remove(fresh.root() / "bin/xdg-open");
    fs::remove(fresh.root() / "bin/mimetype");
    const bool database = fs::exists(fresh.root() / "data/mime/globs");
    ScopedVariable path("PATH", (fresh.root() / "bin").string() + ":/usr/bin:/bin");
    ScopedVariable display("DISPLAY", ":99");
    // xdg-open tells a directory's type from the system's MIME database, seen alone.
    fs::create_directories(fresh.root() / "system");
    if (database) fs::create_directory_symlink("/usr/share/mime", fresh.root() / "system/mime");
    ScopedVariable data_dirs("XDG_DATA_DIRS", (fresh.root() / "data").string() + ":" +
                                                  (fresh.root() / "system").string());
    if (std::getenv("BROWSER")[0] == '\0') ::setenv("BROWSER", "iconbook-no-browser", 1);
    const std::string line = WithBin(c.line, fresh.root());
    const bool nothing =
        !WrappedProgramProblem("/usr/bin/" + line.substr(line.find("xdg-open")), fresh.Desk())
             .empty();
    std::string target = line.substr(line.find(' ') + 1);
    if (target.starts_with('"')) target = target.substr(1, target.size() - 2);
    const ProgramResult run = RunProgram(fresh.Desk(), {xdg_open, target});
    EXPECT_EQ(run.status == 3, nothing) << run.status << ": " << run.output;
  }
}

TEST(WrappedProgram, TheIconCheckTellsWhatAWrapperWouldNotStart) {
  FixtureDesktop desktop;
  const std::string Desk = desktop.Desk();
  EXPECT_EQ(WhyIconIsBroken({"terminal.pic", 0, 0, "xdg-open .", Desk, {}}), kNoDirectories);
  EXPECT_EQ(WhyIconIsBroken({"terminal.pic", 0, 0, "x-terminal-emulator -e top", Desk, {}}),
            "the program top cannot be found: install the procps package");
  // The plain look names the package too.
  EXPECT_EQ(WhyIconIsBroken({"terminal.pic", 0, 0, "x-www-browser", Desk, {}}),
            "the program x-www-browser cannot be found: install the dillo package");
}

// Every program the sample desk starts, and every kind of target it opens, has its package
// named, and that package is one iconbook's package depends on or recommends.
TEST(SamplePrograms, EachIsProvidedByAPackageThePackageDependsOnOrRecommends) {
  const std::string packaging = ReadFile(fs::path(ICONBOOK_SOURCE_DIR) / "cmake/package.cmake");
  std::smatch found;
  std::string relations;
  for (const char* field : {"DEPENDS", "RECOMMENDS"}) {
    ASSERT_TRUE(std::regex_search(
        packaging, found,
        std::regex(std::string("CPACK_DEBIAN_PACKAGE_") + field + " \"([^\"]*)\"")))
        << field;
    // A line continued with a backslash is one line to CMake.
    relations += std::regex_replace(found[1].str(), std::regex("\\\\\n"), "") + ",";
  }
  const auto related = [&relations](const std::string& hint) {
    const std::string package =
        hint.substr(hint.find("the ") + 4, hint.rfind(" package") - hint.find("the ") - 4);
    return std::regex_search(relations, std::regex("(^|[ ,|])" + package + "([ ,|(]|$)"));
  };
  const std::string book = ReadFile(fs::path(ICONBOOK_SOURCE_DIR) / "assets/desk/book.dat");
  std::vector<std::string> started;
  std::istringstream lines(book);
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    all.push_back(line);
  }
  // An icon block: the picture, "[", x, y, the program line, the directory, "]".
  for (std::size_t i = 0; i + 6 < all.size(); ++i) {
    if (all[i + 1] != "[" || all[i + 6] != "]") continue;
    std::istringstream words(all[i + 4]);
    std::vector<std::string> word{std::istream_iterator<std::string>(words), {}};
    ASSERT_FALSE(word.empty());
    started.push_back(word[0]);
    if (word[0] == "x-terminal-emulator" && word.size() > 2) started.push_back(word[2]);
    if (word[0] == "xdg-open") started.push_back("inode/directory");
  }
  ASSERT_GE(started.size(), 8u);
  for (const std::string& program : started) {
    SCOPED_TRACE(program);
    const std::string hint = PackageHint(program);
    ASSERT_FALSE(hint.empty());
    EXPECT_TRUE(related(hint)) << hint << " in " << relations;
  }
}

}  // namespace
}  // namespace iconbook
