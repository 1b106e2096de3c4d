/*
 * Passes pointer requests straight to the session's backend and detects double clicks from
 * successive polls, keeping the timing state in the session.
 */
#include "platform/pointer.h"

#include "platform/keyboard_clock.h"
#include "platform/platform_session.h"

namespace iconbook {

void ResetPointer(PlatformSession& s) {
  s.backend.SetPointerVisible(false);
  s.backend.MovePointerTo(320, 240);
}

void TogglePointer(PlatformSession& s) {
  s.backend.SetPointerVisible(s.PointerShown == 0);
  s.PointerShown = static_cast<std::int16_t>(1 - s.PointerShown);
}

void MovePointer(PlatformSession& s, int x, int y) {
  s.backend.MovePointerTo(x, y);
}

std::uint16_t PointerButtons(PlatformSession& s) {
  return s.backend.ReadPointer().buttons;
}
std::int16_t PointerX(PlatformSession& s) {
  return s.backend.ReadPointer().x;
}
std::int16_t PointerY(PlatformSession& s) {
  return s.backend.ReadPointer().y;
}

std::uint16_t DoubleClickState(PlatformSession& s) {
  const std::uint16_t buttons = PointerButtons(s);
  // Time since a poll last saw a button down, so holding one keeps restarting the clock. With 0.5
  // seconds allowed, polls of down at 0.0, up at 0.2 and down at 0.4 make a double click.
  const double elapsed = MonotonicSeconds(s) - s.LastDownTime;
  if (buttons == 0) {
    if (elapsed < s.double_click_seconds) s.QuickRelease = 1;
    return 0;
  }
  const std::uint16_t result =
      (elapsed < s.double_click_seconds && s.QuickRelease == 1) ? buttons : 0;
  s.LastDownTime = MonotonicSeconds(s);
  s.QuickRelease = 0;
  return result;
}

}  // namespace iconbook
