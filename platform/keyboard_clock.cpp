#include "platform/keyboard_clock.h"

#include <cmath>

#include "platform/platform_session.h"

namespace iconbook {

KeyPress ReadKey(PlatformSession& s) {
  return s.backend.NextKey();
}

void DiscardKeys(PlatformSession& s) {
  s.backend.DiscardKeys();
}

float Clock(PlatformSession& s) {
  const double ticks = std::floor(s.backend.MillisecondsSinceMidnight() / 1000.0 * kTicksPerSecond);
  return static_cast<float>(ticks / kTicksPerSecond);
}

}  // namespace iconbook
