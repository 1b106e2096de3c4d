#pragma once
// The input side of a start: the backend that reports keys, the pointer and the clock, and
// what the pointer services keep between polls (the pointer's visibility toggle and the
// memory of the last press that double-click detection reads).

#include <cstdint>

#include "input/timing.h"

namespace iconbook {

class Backend;

struct Input {
  explicit Input(Backend& its_backend) : backend(its_backend) {}
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  Backend& backend;
  std::int16_t PointerShown = 0;
  // Seconds on the monotonic clock of the last press; far in the past at first, so a first
  // press is never the second of a double click.
  static constexpr double kLongAgo = -1e9;
  double LastDownTime = kLongAgo;
  std::int16_t QuickRelease = 0;
  // Set when what the pointer pressed on went away (the page turned, the menu closed): the
  // press held then is no click, up to its release.
  bool press_forgotten = false;
  // How long the buttons may stay up between the two presses of a double click.
  float double_click_seconds = kDefaultDoubleClickSeconds;
};

}  // namespace iconbook
