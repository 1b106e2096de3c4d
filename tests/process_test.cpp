// Children of the cycle: their statuses, the wait between, and a wait that fails.

#include "host/process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "base/fatal.h"

namespace iconbook {
namespace {

class ChildTest : public ::testing::Test {
 protected:
  ~ChildTest() override { SetChildWaitHook({}); }
};

TEST_F(ChildTest, TheHookRunsWhileTheChildRunsAndItsStatusComesBack) {
  int looks = 0;
  SetChildWaitHook([&looks] {
    ++looks;
    ::usleep(10000);
  });
  EXPECT_EQ(RunProgram({"/bin/sh", "-c", "sleep 0.2; exit 3"}), 3);
  EXPECT_GT(looks, 5);
  EXPECT_EQ(RunProgram({"/bin/sh", "-c", "kill -KILL $$"}), 128 + SIGKILL);
  EXPECT_EQ(RunProgram({"no-such-program-anywhere"}), 127);
}

TEST_F(ChildTest, AWaitThatFailsIsAnErrorNotASuccess) {
  // Something else reaps the child first, as an inherited ignore of SIGCHLD would.
  SetChildWaitHook([] { ::waitpid(-1, nullptr, 0); });
  try {
    RunProgram({"true"});
    FAIL() << "a wait that found no child passed as a status";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(), "cannot wait for the program 'true': No child processes");
  }
}

}  // namespace
}  // namespace iconbook
