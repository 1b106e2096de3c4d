/*
 * One read supplies both buttons and touch, so they describe the same state.
 */
#include "input/touch.h"

#include "input/input.h"
#include "platform/backend.h"

namespace iconbook {

bool PressedByFinger(Input& input) {
  const PointerStatus status = input.backend.ReadPointer();
  return status.buttons != 0 && status.touch;
}

}  // namespace iconbook
