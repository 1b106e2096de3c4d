#pragma once
// The window's side of the desk's bell (host/desk_doorbell.h): a thread answers each ring and
// pushes an event for it, so that the window, asleep in its wait for input, comes to the front.

#include <SDL.h>

#include <string>

#include "host/desk_doorbell.h"
#include "platform/sdl/descriptor_events.h"

namespace iconbook {

class RaiseRequests {
 public:
  // bell: rung after each ring answered (platform/sdl/descriptor_events.h); -1 for none.
  RaiseRequests(const std::string& desk_directory, int bell);

  // Whether the event is a ring answered: the window is to come to the front.
  bool Is(const SDL_Event& event) const { return events_.Is(event); }

 private:
  // The bell outlives the thread that answers it.
  DeskDoorbell bell_;
  DescriptorEvents events_;
};

}  // namespace iconbook
