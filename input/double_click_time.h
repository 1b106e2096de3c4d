#pragma once
// How long the buttons may stay up between the two presses of a double click. 0.2 seconds
// unless the user chose another time (iconbook --double-click-time), which reaches the
// launcher through the environment so it holds whether the launcher runs in the same process
// or in a child.

#include <optional>
#include <string>

#include "input/timing.h"

namespace iconbook {

inline constexpr char kDoubleClickTimeVariable[] = "ICONBOOK_DOUBLE_CLICK_TIME";

// Seconds written as a plain decimal number within the limits above; nothing otherwise.
std::optional<float> ParseDoubleClickSeconds(const std::string& text);

// The time the environment variable sets, or the default when it is not set. A value that is
// not a valid time is reported and the default used.
float DoubleClickSecondsFromEnvironment();

}  // namespace iconbook
