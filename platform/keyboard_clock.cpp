/*
 * Passes key and clock calls straight to the session's backend and keeps no state here, so waiting
 * keys live in the backend.
 */
#include "platform/keyboard_clock.h"

#include "platform/platform_session.h"

namespace iconbook {

KeyPress ReadKey(PlatformSession& s) {
  return s.backend.NextKey();
}

void DiscardKeys(PlatformSession& s) {
  s.backend.DiscardKeys();
}

double MonotonicSeconds(PlatformSession& s) {
  return s.backend.MonotonicMilliseconds() / 1000.0;
}

}  // namespace iconbook
