#include "platform/pointer.h"

#include "base/state.h"
#include "platform/backend.h"
#include "platform/double_click_time.h"
#include "platform/keyboard_clock.h"

namespace iconbook {

void ResetPointer() {
  ActiveBackend().SetPointerVisible(false);
  ActiveBackend().MovePointerTo(320, 240);
}

void TogglePointer() {
  ActiveBackend().SetPointerVisible(state.PointerShown == 0);
  state.PointerShown = static_cast<std::int16_t>(1 - state.PointerShown);
}

void MovePointer(int x, int y) {
  ActiveBackend().MovePointerTo(x, y);
}

std::uint16_t PointerButtons() {
  return ActiveBackend().ReadPointer().buttons;
}
std::int16_t PointerX() {
  return ActiveBackend().ReadPointer().x;
}
std::int16_t PointerY() {
  return ActiveBackend().ReadPointer().y;
}

std::uint16_t DoubleClickState() {
  const std::uint16_t buttons = PointerButtons();
  const float elapsed = Clock() - state.LastDownTime;
  if (buttons == 0) {
    // Across midnight elapsed is negative, which counts as quick.
    if (elapsed < DoubleClickSeconds()) state.QuickRelease = 1;
    return 0;
  }
  const std::uint16_t result =
      (elapsed < DoubleClickSeconds() && state.QuickRelease == 1) ? buttons : 0;
  state.LastDownTime = Clock();
  state.QuickRelease = 0;
  return result;
}

}  // namespace iconbook
