/*
 * Passes key reads, key drops and the clock to the backend, turning milliseconds into seconds:
 * 1500 becomes 1.5.
 */
#include "input/keyboard_clock.h"

#include "input/input.h"
#include "platform/backend.h"

namespace iconbook {

KeyPress ReadKey(Input& input) {
  return input.backend.NextKey();
}

void DiscardKeys(Input& input) {
  input.backend.DiscardKeys();
}

double MonotonicSeconds(Input& input) {
  return input.backend.MonotonicMilliseconds() / 1000.0;
}

}  // namespace iconbook
