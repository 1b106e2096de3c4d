/*
 * Reads a double-click time from text; for the environment variable, a refused value is reported
 * on standard error and the default taken.
 */
#include "input/double_click_time.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace iconbook {

std::optional<float> ParseDoubleClickSeconds(const std::string& text) {
  float seconds = 0;
  const char* end = text.data() + text.size();
  // from_chars reads the same in every locale: a full stop is always the decimal point.
  const auto [stop, error] = std::from_chars(text.data(), end, seconds, std::chars_format::fixed);
  // All of the text must be used up: "0.3s" stops at the s, and "3e-1" at the e, since the fixed
  // format takes no exponent.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  // Negated so that "nan", which from_chars accepts, is refused as well: comparisons with it are
  // false.
  if (!(seconds >= kMinDoubleClickSeconds && seconds <= kMaxDoubleClickSeconds))
    return std::nullopt;
  return seconds;
}

float DoubleClickSecondsFromEnvironment() {
  const char* value = std::getenv(kDoubleClickTimeVariable);
  std::optional<float> seconds;
  if (value != nullptr) {
    seconds = ParseDoubleClickSeconds(value);
    if (!seconds)
      std::fprintf(stderr, "iconbook: ignoring %s='%s': not seconds from %.2g to %.2g\n",
                   kDoubleClickTimeVariable, value, kMinDoubleClickSeconds, kMaxDoubleClickSeconds);
  }
  return seconds.value_or(kDefaultDoubleClickSeconds);
}

}  // namespace iconbook
