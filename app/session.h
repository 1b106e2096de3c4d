#pragma once
// Everything one start of the launcher owns, in one object: the shared state under its names,
// the screen, channels and backend (platform/platform_session.h), the desk's memory
// (desk/desk_session.h), and what the main loop keeps from pass to pass: the flip button
// held and the find line. A start constructs one and a relaunch constructs a new one; a test
// constructs its own. What outlives a start is in host/process_wide.h.

#include <optional>
#include <string>

#include "book/icon_search.h"
#include "desk/desk_session.h"

namespace iconbook {

struct Session : DeskSession {
  using DeskSession::DeskSession;

  // The flip button being held, and when it turns next.
  struct FlipHold {
    int step = 0;
    double started = 0;
    int turns = 0;
  } flip_hold;

  // Type to find: the text typed, the page shown when the line opened, and the icon the text
  // finds (nullopt: no match).
  struct Find {
    bool open = false;
    std::string text;
    int from_page = 0;
    std::optional<FoundIcon> found;
  } find;
};

}  // namespace iconbook
