#pragma once
// Whether the press held now is a finger's on a touch screen. Kept apart from the click memory
// of input/pointer.h: a touch is read for what it is (a tap, a long press, a press moved), never
// as half of a double click.

namespace iconbook {

struct Input;

// How far a finger may wander and still be a press that stays, and how long it stays to be a
// long press.
inline constexpr int kTouchSlopPixels = 8;
inline constexpr double kLongPressSeconds = 0.6;

// True while the buttons down are a finger's.
bool PressedByFinger(Input& input);

}  // namespace iconbook
