#pragma once
// Coordinates computed from fractions (halves of odd widths, centring on 320 and 240) round to
// the nearest integer with a half going to the even neighbour; integer parts round down.

#include <cmath>
#include <cstdint>

namespace iconbook {

// Nearest integer, halves to even: 2.5 -> 2, 3.5 -> 4, -0.5 -> 0.
inline int RoundHalfEven(double value) {
  const double floor_value = std::floor(value);
  const double fraction = value - floor_value;
  auto result = static_cast<long long>(floor_value);
  if (fraction > 0.5 || (fraction == 0.5 && (result % 2 != 0))) ++result;
  return static_cast<int>(result);
}

// The integer part of a / b for the halves the layouts take (b > 0), rounding down.
inline int FloorDiv(int a, int b) {
  int q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace iconbook
