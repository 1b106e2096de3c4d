// Only what the user alone could have written runs as the user: a book, a DOS configuration
// that other users can write or that belongs to one of them ends the start with a report that
// says what to do, and nothing of it runs; a book.dat that holds no page (a link to another
// file of the user's) is refused and never written. The launcher runs as one user id and the
// files belong to it or to another (setpriv), which needs root, as CI runs; elsewhere these
// cases are skipped.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "machine/dos_path.h"
#include "tests/other_user.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kUser = 4211;   // runs the launcher
constexpr uid_t kOther = 4212;  // another user on the machine

const fs::perms kPlain =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
const fs::perms kOpen = kPlain | fs::perms::group_write | fs::perms::others_write;
const fs::perms kDirectory = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec;

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

class TrustedDeskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RunsAsRoot()) GTEST_SKIP() << "needs root to run as two user ids";
    fs::permissions(root_.path(), kDirectory);
    MakeDesk();
  }
  // A desk of the user's own, 0755 as a umask of 022 leaves it, whose one icon, double-clicked,
  // leaves a file RAN in the desk; its files are the user's and no one else can write them.
  void MakeDesk() {
    fs::remove_all(desk_);
    fs::remove_all(elsewhere_);
    for (const fs::path& dir : {desk_, elsewhere_}) {
      fs::create_directories(dir);
      fs::permissions(dir, kDirectory);
    }
    CopyDeskFiles(desk_,
                  {"flipl.pic", "flipr.pic", "up.pic", "down.pic", "pgup.pic", "pgdown.pic",
                   "okay.pic", "yes.pic", "cancel.pic", "no.pic", "jot.mnu", "terminal.pic"});
    WriteFile(desk_ / "book.dat", book_);
    WriteFile(desk_ / "cpg.~~", "1\r\n");
    for (const fs::path& dir : {desk_, elsewhere_}) {
      ::chown(dir.c_str(), kUser, kUser);
      for (const auto& entry : fs::directory_iterator(dir)) {
        fs::permissions(entry.path(), kPlain);
        ::lchown(entry.path().c_str(), kUser, kUser);
      }
    }
  }
  // A file of the user's, or of `owner`, with the permissions.
  void Give(const fs::path& path, const std::string& bytes, fs::perms mode, uid_t owner = kUser) {
    WriteFile(path, bytes);
    fs::permissions(path, mode);
    ::lchown(path.c_str(), owner, owner);
  }
  void Link(const fs::path& link, const fs::path& target) {
    fs::remove(link);
    fs::create_symlink(target, link);
    ::lchown(link.c_str(), kUser, kUser);
  }
  // iconbook on the desk as the user, one script a start: by default one that double-clicks the
  // icon, and one that closes.
  ProgramResult Run(const std::vector<std::string>& scripts = {
                        "wait 0.1\ndclick 110 110\nwait 0.3\n", "wait 0.2\nclose\nwait 0.2\n"}) {
    std::vector<std::string> argv = {"timeout", "60"};
    const std::vector<std::string> as_user = AsUser(kUser);
    argv.insert(argv.end(), as_user.begin(), as_user.end());
    argv.insert(argv.end(), {"env", "SDL_VIDEODRIVER=dummy", "HOME=" + root_.path().string(),
                             ReachableLauncher()});
    for (std::size_t i = 0; i < scripts.size(); ++i) {
      const fs::path script = root_.path() / ("start" + std::to_string(i) + ".script");
      WriteFile(script, scripts[i]);
      fs::permissions(script, kPlain);
      argv.insert(argv.end(), {"--script", script.string()});
    }
    argv.push_back(desk_.string());
    return RunProgram(root_.path(), argv);
  }

  ScratchDirectory root_;
  fs::path desk_ = root_.path() / "desk";
  fs::path elsewhere_ = root_.path() / "elsewhere";
  const std::string book_ = Lines({"P", "{", "terminal.pic", "[", "100", "100", "touch RAN",
                                   DosPathOf(desk_.string()), "]", "}"});
};

TEST_F(TrustedDeskTest, InstructionsOthersCouldHaveWrittenAreRefused) {
  const std::string desk = desk_.string();
  const std::string elsewhere = elsewhere_.string();
  const std::string dos_lines = "[autoexec]\nmount c /tmp\n";
  const struct {
    const char* what;
    std::function<void()> make;
    std::string told;  // "" for a start that runs the icon
  } cases[] = {
      {"every file the user's own", [] {}, ""},
      {"a book others can write", [&] { fs::permissions(desk_ / "book.dat", kOpen); },
       "the book " + desk +
           "/book.dat can be written by other users, who could then run "
           "programs as you: chmod go-w " +
           desk + "/book.dat"},
      {"a book of another user's", [&] { Give(desk_ / "book.dat", book_, kPlain, kOther); },
       "the book " + desk + "/book.dat belongs to another user, who could then run programs " +
           "as you: put a copy of your own in its place"},
      {"a link to a book others can write",
       [&] {
         Give(elsewhere_ / "book.dat", book_, kOpen);
         Link(desk_ / "book.dat", elsewhere_ / "book.dat");
       },
       "the book " + desk + "/book.dat (a link to " + elsewhere +
           "/book.dat) can be written by other users, who could then run programs as you: "
           "chmod go-w " +
           elsewhere + "/book.dat"},
      {"a DOS configuration others can write",
       [&] { Give(desk_ / "dosbox.conf", dos_lines, kOpen); },
       "the DOS configuration " + desk +
           "/dosbox.conf can be written by other users, who could then run programs as you: "
           "chmod go-w " +
           desk + "/dosbox.conf"},
      {"a DOS configuration of another user's",
       [&] { Give(desk_ / "dosbox.conf", dos_lines, kPlain, kOther); },
       "the DOS configuration " + desk + "/dosbox.conf belongs to another user"},
      {"a link to a book of the user's own elsewhere",
       [&] {
         Give(elsewhere_ / "book.dat", book_, kPlain);
         Link(desk_ / "book.dat", elsewhere_ / "book.dat");
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeDesk();
    c.make();
    const ProgramResult result = Run();
    if (c.told.empty()) {
      EXPECT_EQ(result.status, 0) << result.output;
      EXPECT_TRUE(fs::exists(desk_ / "RAN")) << result.output;
    } else {
      EXPECT_EQ(result.status, 1) << result.output;
      EXPECT_NE(result.output.find("iconbook: " + c.told), std::string::npos) << result.output;
      EXPECT_FALSE(fs::exists(desk_ / "RAN"));
      EXPECT_EQ(ReadFile(fs::canonical(desk_ / "book.dat")), book_);
    }
  }
}

// A book.dat that is a link to another of the user's files (a sync tool carries links between
// machines) is no book: named, and left as it is.
TEST_F(TrustedDeskTest, ALinkToAFileThatIsNoBookIsRefusedAndNeverWritten) {
  const std::string profile = "# ~/.profile\nexport PATH=\"$HOME/bin:$PATH\"\n";
  Give(elsewhere_ / ".profile", profile, kPlain);
  Link(desk_ / "book.dat", elsewhere_ / ".profile");
  const ProgramResult result = Run();
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_NE(result.output.find("iconbook: " + desk_.string() + "/book.dat (a link to " +
                               elsewhere_.string() +
                               "/.profile) holds no page, so it is no book: it is left as it is"),
            std::string::npos)
      << result.output;
  EXPECT_EQ(ReadFile(elsewhere_ / ".profile"), profile);
  EXPECT_TRUE(fs::is_symlink(desk_ / "book.dat"));
}

// A desk the launcher makes is the user's alone: another user cannot even list it.
TEST_F(TrustedDeskTest, ANewDeskIsMadeForItsUserAlone) {
  ::chown(root_.path().c_str(), kUser, kUser);
  desk_ = root_.path() / "new" / "desk";
  const ProgramResult result = Run({"wait 0.2\nclose\nwait 0.2\n"});
  ASSERT_EQ(result.status, 0) << result.output;
  struct stat made {};
  ASSERT_EQ(::stat(desk_.c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 07777, 0700u);
  EXPECT_EQ(made.st_uid, kUser);
  std::vector<std::string> look = AsUser(kOther);
  look.insert(look.end(), {"ls", desk_.string()});
  EXPECT_NE(RunProgram(root_.path(), look).status, 0);
}

}  // namespace
}  // namespace iconbook
