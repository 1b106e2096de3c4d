// The bell a second start rings to bring the first launcher's window to the front: answered
// only while a launcher listens on that very desk, and by one launcher of a desk.

#include "host/desk_doorbell.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <filesystem>
#include <future>

#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

// Answers one ring on the bell in a thread of its own, as the window's thread does.
std::future<bool> AnswerOnce(DeskDoorbell& bell) {
  return std::async(std::launch::async, [&bell] {
    pollfd ready{bell.descriptor(), POLLIN, 0};
    return ::poll(&ready, 1, 5000) > 0 && bell.AnswerRing();
  });
}

TEST(DeskDoorbellTest, ARingIsAnsweredOnlyByTheLauncherOfThatDesk) {
  ScratchDirectory dir;
  fs::create_directories(dir.path() / "desk");
  fs::create_directories(dir.path() / "other");
  const std::string desk = (dir.path() / "desk").string();

  // Nobody listens yet: the second start is refused as before.
  EXPECT_FALSE(RingDesk(desk));
  {
    DeskDoorbell bell(desk);
    ASSERT_GE(bell.descriptor(), 0);
    // A second bell on the same desk does not listen: one window answers.
    EXPECT_LT(DeskDoorbell(desk).descriptor(), 0);
    // Another desk's start does not ring this one.
    EXPECT_FALSE(RingDesk((dir.path() / "other").string()));

    std::future<bool> answered = AnswerOnce(bell);
    // The same desk named another way (a relative path with a dot) rings the same bell.
    EXPECT_TRUE(RingDesk((dir.path() / "." / "desk").string()));
    EXPECT_TRUE(answered.get());

    // A desk that is not there has no bell to ring.
    EXPECT_FALSE(RingDesk((dir.path() / "missing").string()));
  }
  // Once the launcher is gone, so is its bell.
  EXPECT_FALSE(RingDesk(desk));
}

}  // namespace
}  // namespace iconbook
