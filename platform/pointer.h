#pragma once
// The pointer: visibility kept as a toggle that drawing routines flip in pairs, three status
// reads that each ask the device afresh, and double-click detection timed by the main loop's polls.

#include <cstdint>

namespace iconbook {

void ResetPointer();
// Hides the pointer when PointerShown is 1, shows it when 0, then flips PointerShown.
void TogglePointer();
void MovePointer(int x, int y);
std::uint16_t PointerButtons();
std::int16_t PointerX();
std::int16_t PointerY();
// The button state when this poll completes a double click, else 0; the time allowed between
// the presses is DoubleClickSeconds().
std::uint16_t DoubleClickState();

}  // namespace iconbook
