#pragma once
// The window's wait for its next event. SDL 2's own wait, woken by the X server, sends the
// window an event of its own through a second connection to wake itself, so each input costs
// a request to the server and a second wake-up; on X11 the wait is made here instead, on the
// display's connection and on a bell the descriptor threads ring after pushing an event
// (platform/sdl/descriptor_events.h). Other window systems keep SDL's, and have no bell.

#include <SDL.h>

namespace iconbook {

class EventWait {
 public:
  explicit EventWait(SDL_Window* window);
  ~EventWait();
  EventWait(const EventWait&) = delete;
  EventWait& operator=(const EventWait&) = delete;

  // The bell's end for the threads to ring; -1 where SDL's own wait is kept.
  int bell() const { return bell_[1]; }

  // Waits up to timeout_ms (-1: for as long as it takes) until an event waits in SDL's queue,
  // taking in what the window system has sent; true when one waits. The event stays queued.
  bool Until(int timeout_ms);

 private:
  bool QueuedNow();

  void* display_ = nullptr;  // the X display, on X11
  int connection_ = -1;
  int bell_[2] = {-1, -1};  // a non-blocking pipe
};

}  // namespace iconbook
