#pragma once
// Stop signals and the end of a child as window events: a thread waits on the wake pipe
// (host/stop_signals.h) and pushes an event for each wake-up, so the window can wait for input
// with no timeout and still answer a signal or a program's end at once.

#include <SDL.h>

#include "platform/sdl/descriptor_events.h"

namespace iconbook {

class WakeEvents {
 public:
  // bell: rung after each event pushed (platform/sdl/descriptor_events.h); -1 for none.
  explicit WakeEvents(int bell);

  // False when there is no wake pipe (the handlers are not installed): waits must time out
  // then, to look for a signal or a child themselves.
  bool active() const { return events_.active(); }
  // Whether the event is one of ours, which carries no input.
  bool Is(const SDL_Event& event) const { return events_.Is(event); }

 private:
  DescriptorEvents events_;
};

}  // namespace iconbook
