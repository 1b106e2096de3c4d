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

#include "base/shared_state.h"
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
  const std::string report =
      ReportOf([this] { Drive(Open("Add a Page") + Answer("NewPage") + kClickYes + kSettle); });
  EXPECT_EQ(report.find("No space left on device"), report.size() - 23) << report;
  EXPECT_EQ(BookText(), book);

  // The next start loads the book as it was, the disk still full.
  NewSession();
  StartUp(session());
  EXPECT_EQ(session().PageCount, 2);
  EXPECT_EQ(session().PageTitle, "Kavel");
}

}  // namespace
}  // namespace iconbook
