// Halves go to the even neighbour wherever layouts centre or halve.

#include "base/rounding.h"

#include <gtest/gtest.h>

namespace iconbook {
namespace {

// Pins RoundHalfEven and FloorDiv on the values where they part from ordinary rounding and
// division.
TEST(RoundingTest, HalvesGoToEven) {
  // The centring rows land on halves from both sides: 320 - 75.5 = 244.5 goes down to 244, while
  // 320 - 76.5 = 243.5 goes up to 244.
  const struct {
    double value;
    int expected;
  } rows[] = {{0.5, 0},
              {1.5, 2},
              {2.5, 2},
              {3.5, 4},
              {2.4999, 2},
              {2.5001, 3},
              {-0.5, 0},
              {-1.5, -2},
              {-2.5, -2},
              {-2.6, -3},
              {244.0, 244},
              {320 - 151 / 2.0, 244},
              {320 - 153 / 2.0, 244},
              {151 / 2.0 + 320, 396},
              {153 / 2.0 + 320, 396},
              {72 / 3.0, 24}};
  for (const auto& row : rows) EXPECT_EQ(RoundHalfEven(row.value), row.expected) << row.value;
}

TEST(RoundingTest, IntegerPartsRoundDown) {
  // Plain integer division would give -6 for -13 / 2.
  EXPECT_EQ(FloorDiv(13, 2), 6);
  EXPECT_EQ(FloorDiv(-13, 2), -7);
  EXPECT_EQ(FloorDiv(12, 2), 6);
}

}  // namespace
}  // namespace iconbook
