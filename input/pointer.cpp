/*
 * Passes pointer calls to the backend and finds double clicks by comparing successive polls.
 * LastDownTime, QuickRelease and press_forgotten carry the state between polls, so a release must
 * be polled between the two presses.
 */
#include "input/pointer.h"

#include "input/input.h"
#include "input/keyboard_clock.h"
#include "platform/backend.h"

namespace iconbook {

void ResetPointer(Input& input) {
  input.backend.SetPointerVisible(false);
  input.backend.MovePointerTo(320, 240);
}

void TogglePointer(Input& input) {
  input.backend.SetPointerVisible(input.PointerShown == 0);
  input.PointerShown = static_cast<std::int16_t>(1 - input.PointerShown);
}

void MovePointer(Input& input, int x, int y) {
  input.backend.MovePointerTo(x, y);
}

std::uint16_t PointerButtons(Input& input) {
  return input.backend.ReadPointer().buttons;
}
std::int16_t PointerX(Input& input) {
  return input.backend.ReadPointer().x;
}
std::int16_t PointerY(Input& input) {
  return input.backend.ReadPointer().y;
}

PointerStatus ReadPointerStatus(Input& input) {
  return input.backend.ReadPointer();
}

std::uint16_t DoubleClickState(Input& input) {
  return DoubleClickState(input, input.backend.ReadPointer());
}

std::uint16_t DoubleClickState(Input& input, const PointerStatus& status) {
  const std::uint16_t buttons = status.buttons;
  // A finger's press is read as a touch (input/touch.h), and leaves no first half of a double
  // click for a mouse's press just after it.
  if (status.touch) {
    input.LastDownTime = Input::kLongAgo;
    input.QuickRelease = 0;
    return 0;
  }
  const double elapsed = MonotonicSeconds(input) - input.LastDownTime;
  if (buttons == 0) {
    input.press_forgotten = false;
    if (elapsed < input.double_click_seconds) input.QuickRelease = 1;
    return 0;
  }
  // Holds until a poll sees the buttons up, so the press still held cannot renew LastDownTime.
  if (input.press_forgotten) return 0;
  const std::uint16_t result =
      (elapsed < input.double_click_seconds && input.QuickRelease == 1) ? buttons : 0;
  // Renewed by each poll that gets here, so the limit runs from the last one that saw the button
  // held: with 0.2, held at 1.00, up at 1.05 and down at 1.15 returns the buttons.
  input.LastDownTime = MonotonicSeconds(input);
  // Cleared so that the next poll of the same held press returns 0.
  input.QuickRelease = 0;
  return result;
}

void ForgetPresses(Input& input) {
  input.LastDownTime = Input::kLongAgo;
  input.QuickRelease = 0;
  input.press_forgotten = true;
}

}  // namespace iconbook
