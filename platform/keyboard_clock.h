#pragma once
// The keyboard and the clock as the launcher sees them.

#include "platform/keys.h"

namespace iconbook {

struct PlatformSession;

// Returns at once: the next key waiting, or no key.
KeyPress ReadKey(PlatformSession& s);
// Drops every key typed so far. Every dialog starts so: keys typed where nothing read them
// (the desk reads no keys) must not act in the next dialog.
void DiscardKeys(PlatformSession& s);

// Seconds since midnight, advancing in timer ticks of about 1/18.2 s, as the PC timer does.
float Clock(PlatformSession& s);

// Seconds from `since` to `now` as Clock gives them; the clock starts again from 0 at midnight,
// so a negative difference means a day passed.
inline float SecondsSince(float since, float now) {
  const float elapsed = now - since;
  return elapsed < 0 ? elapsed + 86400.0f : elapsed;
}

inline constexpr double kTicksPerSecond = 1193180.0 / 65536.0;

}  // namespace iconbook
