#pragma once
// The launcher's timings as the user feels them, in one place; each name says its unit.
// Loops time themselves by the clock (platform/keyboard_clock.h), never by counting polls.

namespace iconbook {

// How long the buttons may stay up between the two presses of a double click, by default and
// at most and least; the time itself is a setting (platform/double_click_time.h).
inline constexpr float kDefaultDoubleClickSeconds = 0.2f;
inline constexpr float kMinDoubleClickSeconds = 0.05f;
inline constexpr float kMaxDoubleClickSeconds = 5.0f;

// A held scroll button of the list chooser acts at once, again after the delay, then at the
// interval.
inline constexpr float kListRepeatDelaySeconds = 0.4f;
inline constexpr float kListRepeatIntervalSeconds = 0.1f;

// A held flip button turns its first page at once, then after the delay and at the interval.
inline constexpr float kFlipRepeatDelaySeconds = 0.4f;
inline constexpr float kFlipRepeatIntervalSeconds = 1.0f / 6.0f;

// A button state lasts this long at least, in both backends, also when the loops read
// quickly, so that a press and its release that arrive together (a quick tap, a synthetic
// click, a slow frame) are both seen by the loops that poll.
inline constexpr double kMinButtonStateMs = 30;

}  // namespace iconbook
