#include "platform/sdl/descriptor_events.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "host/file_calls.h"

namespace iconbook {

DescriptorEvents::DescriptorEvents(int descriptor, std::function<bool()> on_readable, int bell)
    : on_readable_(std::move(on_readable)), bell_(bell) {
  if (descriptor < 0) return;
  const Uint32 type = SDL_RegisterEvents(1);
  if (type == static_cast<Uint32>(-1) || ::pipe2(stop_, O_CLOEXEC) != 0) return;
  type_ = type;
  // The handlers run on the main thread, whose waits they interrupt as before.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  thread_ = std::thread([this, descriptor] { Run(descriptor); });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

DescriptorEvents::~DescriptorEvents() {
  if (thread_.joinable()) {
    const char byte = 1;
    [[maybe_unused]] const auto written = WriteCall(stop_[1], &byte, 1);
    // The pipe is closed only after the join, as the thread polls it until then.
    thread_.join();
  }
  for (const int fd : stop_)
    if (fd >= 0) CloseCall(fd);
}

void DescriptorEvents::Run(int descriptor) {
  pollfd fds[2] = {{descriptor, POLLIN, 0}, {stop_[0], POLLIN, 0}};
  for (;;) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    if (fds[0].revents != 0 && on_readable_()) {
      SDL_Event event{};
      event.type = type_;
      SDL_PushEvent(&event);
      // After the event is queued, so that the wait woken finds it; a bell full rings still.
      if (bell_ >= 0) {
        const char byte = 1;
        [[maybe_unused]] const auto rung = WriteCall(bell_, &byte, 1);
      }
    }
  }
}

}  // namespace iconbook
