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
  double LastDownTime = -1e9;
  std::int16_t QuickRelease = 0;
  // How long the buttons may stay up between the two presses of a double click.
  float double_click_seconds = kDefaultDoubleClickSeconds;
};

}  // namespace iconbook
