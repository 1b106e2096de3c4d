// The bell a second start rings to bring the first launcher's window to the front: answered
// only while a launcher listens on that very desk, by one launcher of a desk, and never for
// another user, who can neither ring it nor take its name.

#include "host/desk_doorbell.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>

#include "tests/test_support.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kOther = 4203;

// Answers what comes to the bell in a thread of its own, as the window's thread does, until a
// ring (true) or for five seconds: a call that is no ring (another bell's look whether this one
// listens) is taken and passed over.
std::future<bool> AnswerOnce(DeskDoorbell& bell) {
  return std::async(std::launch::async, [&bell] {
    pollfd ready{bell.descriptor(), POLLIN, 0};
    for (int wait = 0; wait < 50; ++wait)
      if (::poll(&ready, 1, 100) > 0 && bell.AnswerRing()) return true;
    return false;
  });
}

// The user's runtime directory for the test's lifetime: a private one, or none.
class RuntimeDirectory {
 public:
  explicit RuntimeDirectory(const std::optional<fs::path>& directory) {
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_ = old;
    if (directory) {
      fs::create_directories(*directory);
      fs::permissions(*directory, fs::perms::owner_all);
      ::setenv("XDG_RUNTIME_DIR", directory->c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
  }
  ~RuntimeDirectory() {
    if (old_)
      ::setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
  }

 private:
  std::optional<std::string> old_;
};

TEST(DeskDoorbellTest, ARingIsAnsweredOnlyByTheLauncherOfThatDesk) {
  ScratchDirectory dir;
  fs::create_directories(dir.path() / "desk");
  fs::create_directories(dir.path() / "other");
  const std::string desk = (dir.path() / "desk").string();
  for (const std::optional<fs::path>& runtime :
       {std::optional<fs::path>(dir.path() / "run"), std::optional<fs::path>()}) {
    SCOPED_TRACE(runtime ? "a socket in the runtime directory" : "an abstract name");
    const RuntimeDirectory scoped(runtime);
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
    if (runtime) {
      EXPECT_TRUE(fs::is_empty(*runtime)) << "the socket file goes with it";
    }
  }
}

// The socket file a killed launcher left is taken over by the next one.
TEST(DeskDoorbellTest, AKilledLaunchersSocketFileIsTakenOver) {
  ScratchDirectory dir;
  fs::create_directories(dir.path() / "desk");
  const std::string desk = (dir.path() / "desk").string();
  const RuntimeDirectory scoped(dir.path() / "run");
  const pid_t killed = ::fork();
  if (killed == 0) {
    DeskDoorbell bell(desk);
    ::_exit(bell.descriptor() >= 0 ? 0 : 1);  // no destructor: as kill -9 leaves it
  }
  int status = 0;
  ASSERT_EQ(::waitpid(killed, &status, 0), killed);
  ASSERT_EQ(status, 0);
  ASSERT_FALSE(fs::is_empty(dir.path() / "run"));
  DeskDoorbell bell(desk);
  ASSERT_GE(bell.descriptor(), 0);
  std::future<bool> answered = AnswerOnce(bell);
  EXPECT_TRUE(RingDesk(desk));
  EXPECT_TRUE(answered.get());
}

bool BecomeOtherUser() {
  return ::setgroups(0, nullptr) == 0 && ::setresgid(kOther, kOther, kOther) == 0 &&
         ::setresuid(kOther, kOther, kOther) == 0;
}

// What a process of the other user does, in a child that has become that user; its exit
// status is 0 for yes, 1 for no.
pid_t AsOtherUser(const std::function<bool()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(BecomeOtherUser() ? (body() ? 0 : 1) : 2);
  return child;
}
int ExitStatus(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

sockaddr_un AbstractAddress(const std::string& name, socklen_t& length) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return address;
}

// A process of the other user's that listens on a name until it is destroyed, or the test
// process ends.
class Squatter {
 public:
  Squatter(const sockaddr* address, socklen_t length) {
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(stop_) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(stop_[1]);
      const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
      const char taken =
          BecomeOtherUser() && ::bind(socket, address, length) == 0 && ::listen(socket, 4) == 0;
      if (::write(ready[1], &taken, 1) != 1) ::_exit(1);
      // Answers every ring as the bell does, until the test closes its end or ends: an
      // answer from another user's process must not be believed.
      pollfd waits[2] = {{stop_[0], POLLIN, 0}, {socket, POLLIN, 0}};
      while (::poll(waits, 2, -1) > 0 && (waits[0].revents & (POLLIN | POLLHUP)) == 0) {
        if ((waits[1].revents & POLLIN) == 0) continue;
        const int caller = ::accept(socket, nullptr, nullptr);
        if (caller < 0) continue;
        static constexpr char kRaised[] = "raised\n";
        // The ringer may hang up first, having seen whose answer it is.
        if (::send(caller, kRaised, sizeof kRaised - 1, MSG_NOSIGNAL) < 0) {
        }
        ::close(caller);
      }
      ::_exit(0);
    }
    ::close(stop_[0]);
    ::close(ready[1]);
    char taken = 0;
    listens_ = ::read(ready[0], &taken, 1) == 1 && taken == 1;
    ::close(ready[0]);
  }
  ~Squatter() {
    ::close(stop_[1]);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }
  bool listens() const { return listens_; }

 private:
  int stop_[2] = {-1, -1};
  pid_t child_ = -1;
  bool listens_ = false;
};

// Another user who knows the bell's name: a ring of theirs is never answered, and with a
// runtime directory the name is one they cannot take. Without one, a name they took first
// leaves the bell silent, and their answer is not believed.
TEST(DeskDoorbellTest, AnotherUserCanNeitherRingTheBellNorTakeItsName) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as a second user id";
  ScratchDirectory dir;
  fs::create_directories(dir.path() / "desk");
  const std::string desk = (dir.path() / "desk").string();
  socklen_t length = 0;
  const sockaddr_un abstract = AbstractAddress(AbstractBellName(desk, ::getuid()), length);
  const auto* raw = reinterpret_cast<const sockaddr*>(&abstract);
  {
    SCOPED_TRACE("a ring of another user's");
    const RuntimeDirectory none(std::nullopt);
    DeskDoorbell bell(desk);
    ASSERT_GE(bell.descriptor(), 0);
    const pid_t ringer = AsOtherUser([&] {
      const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
      char answer[16] = {};
      // The bell may hang up before the ring is sent: no signal then, only no answer.
      return ::connect(socket, raw, length) == 0 &&
             ::send(socket, "raise\n", 6, MSG_NOSIGNAL) == 6 &&
             ::recv(socket, answer, sizeof answer, 0) > 0;
    });
    pollfd ring{bell.descriptor(), POLLIN, 0};
    ASSERT_EQ(::poll(&ring, 1, 5000), 1);
    EXPECT_FALSE(bell.AnswerRing());
    EXPECT_EQ(ExitStatus(ringer), 1) << "the other user heard an answer";
  }
  // The other user listens on the bell's abstract name for as long as this test runs.
  const Squatter squatter(raw, length);
  ASSERT_TRUE(squatter.listens());
  {
    SCOPED_TRACE("the abstract name taken, with a runtime directory");
    const RuntimeDirectory runtime(dir.path() / "run");
    DeskDoorbell bell(desk);
    ASSERT_GE(bell.descriptor(), 0);
    std::future<bool> answered = AnswerOnce(bell);
    EXPECT_TRUE(RingDesk(desk));
    EXPECT_TRUE(answered.get());
  }
  {
    SCOPED_TRACE("the abstract name taken, without one");
    const RuntimeDirectory none(std::nullopt);
    EXPECT_LT(DeskDoorbell(desk).descriptor(), 0);
    EXPECT_FALSE(RingDesk(desk));
  }
}

}  // namespace
}  // namespace iconbook
