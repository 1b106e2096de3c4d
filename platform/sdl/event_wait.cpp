#include "platform/sdl/event_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "host/file_calls.h"

namespace iconbook {

EventWait::EventWait(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  if (::pipe2(bell_, O_CLOEXEC | O_NONBLOCK) != 0) {
    bell_[0] = bell_[1] = -1;
    return;
  }
  display_ = info.info.x11.display;
  connection_ = XConnectionNumber(static_cast<Display*>(display_));
}

EventWait::~EventWait() {
  for (const int fd : bell_)
    if (fd >= 0) CloseCall(fd);
}

// Whether an event waits, once what the server sent (also what came in while an earlier call
// waited for a reply) is taken in.
bool EventWait::QueuedNow() {
  SDL_PumpEvents();
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

bool EventWait::Until(int timeout_ms) {
  if (connection_ < 0) return SDL_WaitEventTimeout(nullptr, timeout_ms) != 0;
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(timeout_ms < 0 ? 0 : timeout_ms);
  for (;;) {
    if (QueuedNow()) return true;
    int left = -1;
    if (timeout_ms >= 0) {
      const Uint64 now = SDL_GetTicks64();
      if (now >= deadline) return false;
      left = static_cast<int>(deadline - now);
    }
    // Requests still buffered (a cursor shown, a title) reach the server before the sleep.
    XFlush(static_cast<Display*>(display_));
    pollfd fds[2] = {{connection_, POLLIN, 0}, {bell_[0], POLLIN, 0}};
    if (::poll(fds, 2, left) < 0 && errno != EINTR) return SDL_WaitEventTimeout(nullptr, left) != 0;
    // A thread rings after it has queued its event, so the next look finds it.
    char rung[64];
    if (fds[1].revents != 0)
      while (ReadCall(bell_[0], rung, sizeof rung) > 0) {
      }
  }
}

}  // namespace iconbook
