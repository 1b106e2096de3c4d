#pragma once
// The pointer: visibility kept as a toggle that drawing routines flip in pairs, three status
// reads that each ask the device afresh, and double-click detection timed by the main loop's polls.

#include <cstdint>

#include "platform/backend.h"

namespace iconbook {

struct Input;

void ResetPointer(Input& input);
// Hides the pointer when PointerShown is 1, shows it when 0, then flips PointerShown.
void TogglePointer(Input& input);
void MovePointer(Input& input, int x, int y);
std::uint16_t PointerButtons(Input& input);
std::int16_t PointerX(Input& input);
std::int16_t PointerY(Input& input);
// The place and the buttons in one read: where a press was seen, not where the pointer went
// after it.
PointerStatus ReadPointerStatus(Input& input);
// The button state when this poll completes a double click, else 0; the time allowed between
// the presses is the session's double_click_seconds. A finger's press is never half of one.
std::uint16_t DoubleClickState(Input& input);
// The same for a read already made.
std::uint16_t DoubleClickState(Input& input, const PointerStatus& status);
// The page or the menu pressed on is gone: no press made so far, nor the one still held, is
// the first half of a double click.
void ForgetPresses(Input& input);

}  // namespace iconbook
