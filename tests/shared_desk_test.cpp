// A desk that another user could reach runs nothing of theirs: a desk directory others can
// write is refused at the start, and on its own each file the launcher keeps in the desk is
// made anew and read only as this user's plain file, so a file, a link or a pipe planted there
// never runs a program, never takes the book and never sends a write elsewhere. The launcher
// runs as one user id and the planted files belong to another (setpriv), which needs root, as
// CI runs; elsewhere those cases are skipped.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "runner/execute_form.h"
#include "runner/pending_notice.h"
#include "tests/desk_fixture.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kUser = 4201;   // runs the launcher
constexpr uid_t kOther = 4202;  // plants the files

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

const std::string kBook = Lines({"P", "{", "terminal.pic", "[", "100", "100", "sh", "", "]", "}"});
// Drags the icon 40 pixels to the right, then closes.
const std::string kDragAndClose =
    "wait 0.1\nmove 110 110\npress right\nmove 130 110\nmove 150 110\n"
    "release right\nwait 0.2\nclose\nwait 0.2\n";

uid_t OwnerOf(const fs::path& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info.st_uid;
}

class SharedDeskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desk_ = root_.path() / "desk";
    elsewhere_ = root_.path() / "elsewhere";
    fs::create_directories(desk_);
    fs::create_directories(elsewhere_);
    CopyDeskFiles(desk_, DeskTestFiles());
    WriteFile(desk_ / "book.dat", kBook);
    WriteFile(desk_ / "cpg.~~", "1\r\n");
  }
  static std::vector<std::string> DeskTestFiles() {
    return {"flipl.pic", "flipr.pic", "up.pic",     "down.pic", "pgup.pic", "pgdown.pic",
            "okay.pic",  "yes.pic",   "cancel.pic", "no.pic",   "jot.mnu",  "terminal.pic"};
  }
  static bool Root() { return ::geteuid() == 0; }
  // The desk and everything in it become the user's.
  void GiveDeskToUser() {
    ::chown(root_.path().c_str(), kUser, kUser);
    ::chown(desk_.c_str(), kUser, kUser);
    for (const auto& entry : fs::directory_iterator(desk_))
      ::lchown(entry.path().c_str(), kUser, kUser);
  }
  // A file of the other user's, which the user may write too (as a careless umask leaves it).
  void Plant(const fs::path& path, const std::string& bytes) {
    WriteFile(path, bytes);
    fs::permissions(path, fs::perms::all);
    ::lchown(path.c_str(), kOther, kOther);
  }
  void PlantLink(const fs::path& link, const fs::path& target) {
    fs::remove(link);
    fs::create_symlink(target, link);
    ::lchown(link.c_str(), kOther, kOther);
  }
  static std::vector<std::string> AsUser(uid_t uid) {
    return {"setpriv", "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(uid),
            "--clear-groups"};
  }
  // The user runs a copy of iconbook beside the desk: the build tree may lie where only its
  // owner can go (a clone in root's home, mode 0700). Empty when the user cannot reach even
  // that (the scratch directories themselves in such a place): the reason then.
  std::string ReachableBinary() {
    const fs::path bin = root_.path() / "bin";
    fs::create_directories(bin);
    fs::copy_file(ICONBOOK_BINARY, bin / "iconbook", fs::copy_options::overwrite_existing);
    fs::permissions(bin, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    binary_ = (bin / "iconbook").string();
    std::vector<std::string> argv = AsUser(kUser);
    argv.insert(argv.end(), {"test", "-x", binary_});
    if (RunProgram(root_.path(), argv).status == 0) return "";
    return "user " + std::to_string(kUser) + " cannot reach " + binary_ +
           " (a scratch directory under a home only its owner may enter: set TMPDIR)";
  }
  // iconbook on the desk, one script a start, as `uid` (0: as the test runs).
  ProgramResult Run(const std::vector<std::string>& scripts, uid_t uid) {
    std::vector<std::string> argv = {"timeout", "60"};
    if (uid != 0) {
      const std::vector<std::string> as_user = AsUser(uid);
      argv.insert(argv.end(), as_user.begin(), as_user.end());
    }
    argv.insert(argv.end(), {"env", "SDL_VIDEODRIVER=dummy", "HOME=" + root_.path().string(),
                             uid != 0 ? binary_ : std::string(ICONBOOK_BINARY)});
    for (std::size_t i = 0; i < scripts.size(); ++i) {
      const fs::path script = root_.path() / ("start" + std::to_string(i) + ".script");
      WriteFile(script, scripts[i]);
      ::chown(script.c_str(), kUser, kUser);
      argv.insert(argv.end(), {"--script", script.string()});
    }
    argv.push_back(desk_.string());
    return RunProgram(root_.path(), argv);
  }

  ScratchDirectory root_;
  fs::path desk_;
  fs::path elsewhere_;
  std::string binary_;  // the copy the other user runs
};

// Group or other write, with or without the sticky bit: refused before anything is read or run,
// saying what to change.
TEST_F(SharedDeskTest, ADeskOthersCanWriteIsRefusedAtTheStart) {
  for (const fs::perms mode : {fs::perms::owner_all | fs::perms::group_all |
                                   fs::perms::others_read | fs::perms::others_exec,
                               fs::perms::all, fs::perms::all | fs::perms::sticky_bit}) {
    SCOPED_TRACE(static_cast<int>(mode));
    fs::permissions(desk_, mode);
    const ProgramResult result = Run({kDragAndClose}, 0);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("iconbook: the desk " + desk_.string() +
                                 " can be written by other users, who could then run programs as "
                                 "you: chmod go-w " +
                                 desk_.string()),
              std::string::npos)
        << result.output;
    EXPECT_EQ(ReadFile(desk_ / "book.dat"), kBook);
  }
  fs::permissions(desk_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  EXPECT_EQ(Run({kDragAndClose}, 0).status, 0);
}

// Files another user put into a desk the user may not have meant to share: each is replaced or
// refused, and the book stays the user's own file.
TEST_F(SharedDeskTest, FilesPlantedByAnotherUserAreNeverUsed) {
  if (!Root()) GTEST_SKIP() << "needs root to run as two user ids";
  if (const std::string unreachable = ReachableBinary(); !unreachable.empty())
    GTEST_SKIP() << unreachable;
  // An icon whose directory is gone: the cycle keeps a notice of it for the next start.
  const std::string failing =
      Lines({"P", "{", "terminal.pic", "[", "100", "100", "sh", "C:\\no-such-dir", "]", "}"});
  const struct {
    const char* what;
    std::function<void()> plant;
    std::function<void()> check;
    std::string book = kBook;
    std::vector<std::string> scripts = {kDragAndClose};
    // Refused at the start, saying so, rather than run.
    int status = 0;
    std::string told = "";
  } cases[] = {
      {"a scratch file to be renamed over the book", [&] { Plant(desk_ / "junk", "theirs"); },
       [&] {
         EXPECT_EQ(OwnerOf(desk_ / "book.dat"), kUser);
         EXPECT_NE(ReadFile(desk_ / "book.dat").find(" 140 "), std::string::npos);
       }},
      {"the notices, a second name of another user's file",
       [&] {
         Plant(elsewhere_ / "theirs", "the other user's file\r\n");
         fs::create_hard_link(elsewhere_ / "theirs", desk_ / kPendingNoticeFile);
       },
       [&] { EXPECT_EQ(ReadFile(elsewhere_ / "theirs"), "the other user's file\r\n"); },
       failing,
       {"wait 0.1\ndclick 110 110\nwait 0.3\n", "wait 0.2\nclose\nwait 0.2\n"}},
      {"the book, a link to another user's file",
       [&] {
         Plant(elsewhere_ / "their.dat", kBook);
         PlantLink(desk_ / "book.dat", elsewhere_ / "their.dat");
       },
       [&] { EXPECT_EQ(ReadFile(elsewhere_ / "their.dat"), kBook); },
       kBook,
       {kDragAndClose},
       1,
       "the book " + desk_.string() + "/book.dat (a link to "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    WriteFile(desk_ / "book.dat", c.book);
    GiveDeskToUser();
    c.plant();
    const ProgramResult result = Run(c.scripts, kUser);
    EXPECT_EQ(result.status, c.status) << result.output;
    EXPECT_NE(result.output.find(c.told), std::string::npos) << result.output;
    c.check();
    fs::remove_all(desk_);
    fs::remove_all(elsewhere_);
  }
}

// execute.bat is read only as the launcher wrote it; anything else is never run, and the user
// is told why.
TEST_F(SharedDeskTest, AnExecuteBatTheLauncherCannotHaveWrittenIsRefused) {
  const std::string launch = "@echo off\r\ncd C:\\tmp\r\ntouch PLANTED\r\ncd C:\\\r\njot.bat\r\n";
  fs::current_path(desk_);
  const struct {
    const char* what;
    std::function<void()> plant;
    const char* why;
    bool needs_root;
  } cases[] = {
      {"a pipe", [] { ::mkfifo("execute.bat", 0600); }, "it is not a regular file", false},
      {"a link to an endless device", [] { fs::create_symlink("/dev/zero", "execute.bat"); },
       "it is a symbolic link", false},
      {"a NUL byte", [&] { WriteFile("execute.bat", launch + std::string(1, '\0') + "x"); },
       "it holds a NUL byte", false},
      {"too large", [&] { WriteFile("execute.bat", launch + std::string(100000, ' ')); },
       "it is larger than 65536 bytes", false},
      {"another user's", [&] { Plant("execute.bat", launch); }, "it belongs to another user", true},
      {"writable by others",
       [&] {
         WriteFile("execute.bat", launch);
         fs::permissions("execute.bat", fs::perms::all);
       },
       "other users can write it", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needs_root && !Root()) continue;
    fs::remove("execute.bat");
    c.plant();
    const ExecuteForm form = ReadExecuteForm();
    EXPECT_EQ(form.kind, ExecuteForm::Kind::Refused);
    EXPECT_EQ(form.refusal, c.why);
  }
  fs::remove("execute.bat");
  WriteFile("execute.bat", launch);
  EXPECT_EQ(ReadExecuteForm().kind, ExecuteForm::Kind::Launch);
}

}  // namespace
}  // namespace iconbook
