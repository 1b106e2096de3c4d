#pragma once
// Input as the program's polls see it: the keys and the pointer's states, two streams that
// never wait for each other (the close request is a third, platform/close_request.h). Both
// backends feed their input through it, so the headless tests exercise the same logic as the
// window.
//
// A key is there for the next key read the moment it arrives. A pointer state reaches the next
// read too, except behind a change of the buttons: each button state, once shown, lasts a
// number of input reads and of milliseconds before the next state shows, so a quick click whose
// press and release arrive together is still seen by a whole pass of any polling loop; a press
// shows that long where it came down, also when the moves after it arrived with it. Key reads
// count as input reads: a loop that reads only keys lets waiting pointer states pass instead of
// keeping them for later.

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>

#include "platform/backend.h"

namespace iconbook {

// Reads a button state lasts: a whole pass of the longest polling loop, which reads five times.
inline constexpr int kMinButtonStateReads = 10;

class InputStreams {
 public:
  // clock_ms: a millisecond clock for how long a button state has shown.
  InputStreams(std::function<double()> clock_ms, double min_button_state_ms);

  // The device: the pointer moved, the buttons changed, a key came.
  void PointerTo(int x, int y);
  // `touch`: the new state is a finger's (input/touch.h).
  void SetButtons(std::uint16_t buttons, bool touch = false);
  void PushKey(KeyPress key);
  void DiscardKeys() { keys_.clear(); }

  // The device's newest state, waiting or not.
  PointerStatus device() const;
  // True while pointer states wait behind a button state that is still showing.
  bool pointer_waiting() const { return !waiting_.empty(); }
  // True until the button state shown last has been read by a whole pass of a polling loop.
  bool shown_state_new() const { return reads_since_change_ < kMinButtonStateReads; }

  // One status read of the pointer, and one key read (no key when none waits).
  PointerStatus ReadPointer();
  KeyPress NextKey();

 private:
  bool Showing() const;
  void Advance();
  void CountRead();

  std::function<double()> clock_ms_;
  double min_button_state_ms_;
  PointerStatus shown_;
  std::deque<PointerStatus> waiting_;
  int reads_since_change_ = kMinButtonStateReads;
  double shown_since_ms_ = std::numeric_limits<double>::lowest();
  // The state shown came with a button pressed: the moves behind it wait while it shows.
  bool press_showing_ = false;
  std::deque<KeyPress> keys_;
};

}  // namespace iconbook
