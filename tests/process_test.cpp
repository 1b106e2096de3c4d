// Children of the cycle: their statuses, the wait between, and a wait that fails.

#include "host/process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "base/fatal.h"
#include "tests/test_support.h"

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
  // Something else reaps the child first, as an inherited ignore of SIGCHLD would. The child
  // ends only once the hook has looked, so it is never gone before the first wait.
  const std::string told = testing::TempDir() + "hook-reaps-" + std::to_string(::getpid());
  std::remove(told.c_str());
  SetChildWaitHook([&told] {
    std::fclose(std::fopen(told.c_str(), "w"));
    ::waitpid(-1, nullptr, 0);
  });
  try {
    RunProgram({"/bin/sh", "-c", "until [ -e \"$0\" ]; do sleep 0.01; done", told});
    FAIL() << "a wait that found no child passed as a status";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(), "cannot wait for the program '/bin/sh': No child processes");
  }
  std::remove(told.c_str());
}

// The child enters the directory it is given; the caller stays where it was. A directory it
// cannot enter is told apart from a program that cannot start.
TEST_F(ChildTest, TheChildEntersItsDirectoryAndTheCallerStaysWhereItWas) {
  ScratchDirectory scratch;
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::create_directories(scratch.path() / "work");
  WriteFile(scratch.path() / "work" / "run.sh", "#!/bin/sh\npwd > where.txt\n");
  std::filesystem::permissions(scratch.path() / "work" / "run.sh",
                               std::filesystem::perms::owner_all);
  // A relative program is taken from the child's directory.
  ProcessResult result = RunProcess(
      {"./run.sh"}, {.search_path = false, .directory = (scratch.path() / "work").string()});
  EXPECT_EQ(result.start_error, 0);
  EXPECT_EQ(ReadFile(scratch.path() / "work" / "where.txt"),
            (scratch.path() / "work").string() + "\n");
  EXPECT_EQ(std::filesystem::current_path(), here);

  result = RunProcess({"/bin/true"}, {.directory = (scratch.path() / "gone").string()});
  EXPECT_EQ(result.directory_error, ENOENT);
  EXPECT_EQ(result.start_error, ENOENT);
  result = RunProcess({"./no-such-program"},
                      {.search_path = false, .directory = scratch.path().string()});
  EXPECT_EQ(result.directory_error, 0);
  EXPECT_EQ(result.start_error, ENOENT);
}

}  // namespace
}  // namespace iconbook
