#include "platform/keyboard_clock.h"

#include <cmath>

#include "platform/backend.h"

namespace iconbook {

std::string ReadKey() {
  return ActiveBackend().NextKey();
}

void DiscardKeys() {
  ActiveBackend().DiscardKeys();
}

float Clock() {
  const double ticks =
      std::floor(ActiveBackend().MillisecondsSinceMidnight() / 1000.0 * kTicksPerSecond);
  return static_cast<float>(ticks / kTicksPerSecond);
}

}  // namespace iconbook
