// A full disk in the middle of a change: the book stays whole and loads again. Runs on a small
// tmpfs of its own, so it needs root (as CI runs); elsewhere it says so and is skipped.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/session.h"
#include "host/file_calls.h"
#include "platform/backend.h"
#include "tests/book_commands_fixture.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

// A tmpfs mounted over the scratch directory for the test's life; the test works inside it.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& where) : where_(where) {
    if (::geteuid() != 0) {
      why_not_ = "needs root to mount a small tmpfs";
      return;
    }
    if (::mount("tmpfs", where.c_str(), "tmpfs", 0, "size=512k") != 0) {
      why_not_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
      return;
    }
    fs::current_path(where);  // the directory on the new disk, not the one beneath it
  }
  ~SmallDisk() {
    if (!why_not_.empty()) return;
    fs::current_path(where_.parent_path());
    ::umount2(where_.c_str(), MNT_DETACH);
    fs::current_path(where_);
  }
  const std::string& why_not() const { return why_not_; }

  // Fills the disk but for one block.
  static void FillButOneBlock() {
    const std::string block(4096, 'x');
    std::ofstream("spare", std::ios::binary) << block;
    {
      std::ofstream filler("filler", std::ios::binary);
      while (filler.write(block.data(), block.size()) && filler.flush()) {
      }
    }
    fs::remove("spare");
  }

 private:
  fs::path where_;
  std::string why_not_;
};

class FullDiskTest : public BookCommandsTest {};

std::string Open(const std::string& item) {
  return "choose Page | " + item + "\nwait 0.1\n";
}

TEST_F(FullDiskTest, AddingAPageOnAFullDiskLeavesTheBookWhole) {
  SmallDisk disk(scratch_.path());
  if (!disk.why_not().empty()) GTEST_SKIP() << disk.why_not();
  // The question's button list takes the one block left. The book ends a few bytes short of a
  // whole block, so an append in place would fit a piece of the new page and then fail,
  // leaving a page without its "}".
  std::string book = "Kavel\r\n{\r\n}\r\n";
  const std::string tail = "\r\n{\r\n}\r\n";
  book += std::string(4096 - 5 - book.size() - tail.size(), 'T') + tail;
  MakeDesk(book, 1);
  Start();
  SmallDisk::FillButOneBlock();
  // The launcher goes on: the save that failed is told, with why.
  const ScratchDirectory shots;  // off the full disk
  fs::current_path(scratch_.path());
  const std::string shot = (shots.path() / "told.png").string();
  const std::string report = ReportOf([&] {
    Drive(Open("Add a Page") + Answer("NewPage") + kClickYes + kSettle + "shot " + shot + "\n");
  });
  EXPECT_EQ(report, "(no failure)");
  const std::string told = ShownRow(ReadShot(shot), 15) + ShownRow(ReadShot(shot), 16);
  EXPECT_NE(told.find("No space left on device"), std::string::npos) << told;
  EXPECT_EQ(BookText(), book);

  // The next start loads the book as it was, the disk still full.
  NewSession();
  StartUp(session());
  EXPECT_EQ(session().desk.page.PageCount, 2);
  EXPECT_EQ(session().desk.page.PageTitle, "Kavel");
}

// A disk that takes no more bytes: every dialog works from memory, a save that cannot be made is
// told and loses nothing, and Exit ends the launcher as usual. Runs anywhere: the writes fail
// through the file-call seam.
TEST_F(FullDiskTest, TheLauncherStaysUsableAndOnlySavesFail) {
  const std::string book = EmptyPages(2);
  MakeDesk(book, 1);
  Start();
  SetFileCallFault(FileCallFault{FileCall::Write, FileCallFault::kEveryCall, ENOSPC});
  bool ended = false;
  const std::string report = ReportOf([&] {
    ended = Drive(Open("Add a Page") + Answer("NewPage") + kClickYes + kSettle + kClickOkay +
                  kSettle + "choose Page | Turn to Page...\n" +
                  "wait 0.1\nkey Esc\nwait 0.1\nchoose File | Exit\nwait 0.1\nclick 260 255\n" +
                  kSettle);
  });
  SetFileCallFault(std::nullopt);
  EXPECT_EQ(report, "(no failure)");
  EXPECT_TRUE(ended) << "Exit did not end the launcher";
  EXPECT_EQ(BookText(), book);
}

}  // namespace
}  // namespace iconbook
