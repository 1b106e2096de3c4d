// Double clicks are told from single ones by timing the main loop's polls.

#include "input/pointer.h"

#include <gtest/gtest.h>

#include "app/session.h"
#include "input/input_streams.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

class DoubleClickTest : public HeadlessTest {};

// One poll: the buttons held at a time (ms after the start) and the state it must return.
struct Poll {
  double at_ms;
  std::uint16_t buttons;
  std::uint16_t expected;
};

struct Sequence {
  const char* name;
  double start_ms;  // time of day of the first poll
  std::vector<Poll> polls;
};

TEST_F(DoubleClickTest, PollSequences) {
  const Sequence sequences[] = {
      {"first press is never a double click", 36000000, {{0, 1, 0}, {30, 1, 0}, {60, 0, 0}}},
      {"quick second press, then held",
       36000000,
       {{0, 1, 0}, {50, 0, 0}, {100, 1, 1}, {130, 1, 0}, {160, 1, 0}}},
      {"right button reports its state", 36000000, {{0, 2, 0}, {40, 0, 0}, {80, 2, 2}}},
      {"a third quick press pairs with the second",
       36000000,
       {{0, 1, 0}, {40, 0, 0}, {80, 1, 1}, {120, 0, 0}, {160, 1, 1}}},
      {"release first seen late leaves no quick release",
       36000000,
       {{0, 1, 0}, {300, 0, 0}, {340, 1, 0}}},
      {"a long gap between presses", 36000000, {{0, 1, 0}, {40, 0, 0}, {400, 1, 0}}},
      {"a quick double click across midnight", 86399950, {{0, 1, 0}, {30, 0, 0}, {80, 1, 1}}},
      {"presses 3 s apart across midnight are two clicks",
       86399000,
       {{0, 1, 0}, {30, 0, 0}, {3000, 1, 0}}},
      {"the first press just after midnight is a first press",
       50,
       {{0, 0, 0}, {30, 1, 0}, {60, 0, 0}}},
  };
  for (const Sequence& sequence : sequences) {
    HeadlessBackend backend(sequence.start_ms);
    Console s(backend);
    double now = 0;
    for (const Poll& poll : sequence.polls) {
      backend.Advance(poll.at_ms - now);
      now = poll.at_ms;
      backend.SetButtons(poll.buttons);
      EXPECT_EQ(DoubleClickState(s.input), poll.expected)
          << sequence.name << " at " << poll.at_ms << " ms";
      // The rest of a pass of the main loop reads the pointer too; a button state shows for
      // that many reads before the next one can.
      for (int read = 1; read < kMinButtonStateReads; ++read) backend.ReadPointer();
      now = backend.elapsed_ms();
    }
  }
}

TEST_F(DoubleClickTest, VisibilityTogglesInPairs) {
  EXPECT_EQ(session().console.input.PointerShown, 0);
  TogglePointer(session().console.input);
  EXPECT_TRUE(backend_.pointer_visible());
  EXPECT_EQ(session().console.input.PointerShown, 1);
  TogglePointer(session().console.input);
  EXPECT_FALSE(backend_.pointer_visible());
  EXPECT_EQ(session().console.input.PointerShown, 0);
}

}  // namespace
}  // namespace iconbook
