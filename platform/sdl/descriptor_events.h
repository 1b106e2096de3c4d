#pragma once
// A file descriptor's readiness as window events: a thread waits until the descriptor can be
// read, runs the action, and pushes an event of our own when the action says so, so that the
// window can wait for input with no timeout and still answer at once. Signals stay the main
// thread's: the thread blocks them all. A window that waits on its own, where SDL's wake-up
// does not reach (platform/sdl/event_wait.h), gives a bell: a byte written after each event.

#include <SDL.h>

#include <functional>
#include <thread>

namespace iconbook {

class DescriptorEvents {
 public:
  // No thread for a descriptor below 0, or when SDL has no event type or no pipe to spare. A
  // bell below 0 is none.
  DescriptorEvents(int descriptor, std::function<bool()> on_readable, int bell);
  ~DescriptorEvents();
  DescriptorEvents(const DescriptorEvents&) = delete;
  DescriptorEvents& operator=(const DescriptorEvents&) = delete;

  bool active() const { return thread_.joinable(); }
  // Whether the event is one of ours, which carries no input.
  bool Is(const SDL_Event& event) const { return event.type == type_ && type_ != 0; }

 private:
  void Run(int descriptor);

  std::function<bool()> on_readable_;
  int bell_;
  Uint32 type_ = 0;
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace iconbook
