#pragma once
// The window's side of the desk's bell (host/desk_doorbell.h): a thread answers each ring and
// pushes an event for it, so that the window, asleep in its wait for input, comes to the front.

#include <SDL.h>

#include <memory>
#include <string>
#include <thread>

#include "host/desk_doorbell.h"

namespace iconbook {

class RaiseRequests {
 public:
  explicit RaiseRequests(const std::string& desk_directory);
  ~RaiseRequests();
  RaiseRequests(const RaiseRequests&) = delete;
  RaiseRequests& operator=(const RaiseRequests&) = delete;

  // Whether the event is a ring answered: the window is to come to the front.
  bool Is(const SDL_Event& event) const { return event.type == type_ && type_ != 0; }

 private:
  void Run();

  DeskDoorbell bell_;
  Uint32 type_ = 0;
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace iconbook
