#pragma once
// Everything one start of the launcher owns, in one object of parts, each owned here and kept
// by the floor that uses it: the console (screen, input, channels: console/console.h), the
// book kept between reads (book/kept_book.h), the desk with the page shown (desk/desk.h), the
// icons found broken (runner/icon_check.h), and what the main loop keeps from pass to pass:
// the flip button held and the find line. A start constructs one and a relaunch constructs a
// new one; a test constructs its own. What outlives a start is in host/process_wide.h.

#include <optional>
#include <string>

#include "book/icon_search.h"
#include "book/kept_book.h"
#include "commands/command_parts.h"
#include "console/console.h"
#include "desk/desk.h"
#include "runner/icon_check.h"

namespace iconbook {

struct Session {
  explicit Session(Backend& backend) : console(backend) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Console console;
  KeptBook book{console.machine};
  Desk desk{console};
  CheckedIcons checked;
  // The parts as a command takes them.
  CommandParts parts{console, desk, book, checked};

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
