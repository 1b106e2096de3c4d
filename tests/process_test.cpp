// Children of the cycle: their statuses, the wait between, and a wait that fails.

#include "host/process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "base/fatal.h"

namespace iconbook {
namespace {

class ChildTest : public ::testing::Test {
 protected:
  ~ChildTest() override { SetChildWaitHook({}); }
};

TEST_F(ChildTest, TheHookRunsWhileTheChildRunsAndItsStatusComesBack) {
  // The child runs until the hook's sixth look tells it to end, however slow the machine.
  const std::string told = testing::TempDir() + "hook-looked-" + std::to_string(::getpid());
  std::remove(told.c_str());
  int looks = 0;
  SetChildWaitHook([&looks, &told] {
    if (++looks == 6) std::fclose(std::fopen(told.c_str(), "w"));
    ::usleep(10000);
  });
  EXPECT_EQ(RunProgram({"/bin/sh", "-c", "until [ -e \"$0\" ]; do sleep 0.01; done; exit 3", told}),
            3);
  EXPECT_GT(looks, 5);
  std::remove(told.c_str());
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
