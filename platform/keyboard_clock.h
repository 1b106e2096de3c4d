#pragma once
// The keyboard and the clock as the launcher sees them.

#include <string>

namespace iconbook {

// Returns at once: "" when no key waits, one character for an ordinary key, or character 0
// followed by the scan code for an extended key (Up "H", Down "P", Page Up "I", Page Down "Q",
// Left "K", Right "M", Insert 82, Delete 83).
std::string ReadKey();

// Seconds since midnight, advancing in timer ticks of about 1/18.2 s, as the PC timer does.
float Clock();

inline constexpr double kTicksPerSecond = 1193180.0 / 65536.0;

}  // namespace iconbook
