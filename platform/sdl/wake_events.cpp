#include "platform/sdl/wake_events.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "host/stop_signals.h"

namespace iconbook {

WakeEvents::WakeEvents() {
  const int wake_fd = WakeDescriptor();
  if (wake_fd < 0) return;
  const Uint32 type = SDL_RegisterEvents(1);
  if (type == static_cast<Uint32>(-1) || ::pipe2(stop_, O_CLOEXEC) != 0) return;
  type_ = type;
  // The handlers run on the main thread, whose waits they interrupt as before.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  thread_ = std::thread([this, wake_fd] { Run(wake_fd); });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

WakeEvents::~WakeEvents() {
  if (thread_.joinable()) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(stop_[1], &byte, 1);
    thread_.join();
  }
  for (const int fd : stop_)
    if (fd >= 0) ::close(fd);
}

void WakeEvents::Run(int wake_fd) {
  pollfd fds[2] = {{wake_fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
  for (;;) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    if (fds[0].revents != 0) {
      DrainWakeDescriptor();
      SDL_Event event{};
      event.type = type_;
      SDL_PushEvent(&event);
    }
  }
}

}  // namespace iconbook
