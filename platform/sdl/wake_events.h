#pragma once
// Stop signals and the end of a child as window events: a thread waits on the wake pipe
// (host/stop_signals.h) and pushes an event for each wake-up, so the window can wait for input
// with no timeout and still answer a signal or a program's end at once.

#include <SDL.h>

#include <atomic>
#include <thread>

namespace iconbook {

class WakeEvents {
 public:
  WakeEvents();
  ~WakeEvents();
  WakeEvents(const WakeEvents&) = delete;
  WakeEvents& operator=(const WakeEvents&) = delete;

  // False when there is no wake pipe (the handlers are not installed): waits must time out
  // then, to look for a signal or a child themselves.
  bool active() const { return thread_.joinable(); }
  // Whether the event is one of ours, which carries no input.
  bool Is(const SDL_Event& event) const { return event.type == type_ && type_ != 0; }

 private:
  void Run(int wake_fd);

  Uint32 type_ = 0;
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace iconbook
