#include "input/input_streams.h"

#include <algorithm>

#include "video/screen.h"

namespace iconbook {

InputStreams::InputStreams(std::function<double()> clock_ms, double min_button_state_ms)
    : clock_ms_(std::move(clock_ms)), min_button_state_ms_(min_button_state_ms) {}

PointerStatus InputStreams::device() const {
  return waiting_.empty() ? shown_ : waiting_.back();
}

void InputStreams::PointerTo(int x, int y) {
  PointerStatus next = device();
  // The pointer device keeps to the screen, as a mouse driver does.
  next.x = static_cast<std::int16_t>(std::clamp(x, 0, kScreenWidth - 1));
  next.y = static_cast<std::int16_t>(std::clamp(y, 0, kScreenHeight - 1));
  // A move waits only behind a button change that waits, so a click keeps its place; else the
  // pointer follows the mouse at once, also while a button state shows.
  if (waiting_.empty()) {
    shown_ = next;
  } else if (!waiting_.empty() &&
             (waiting_.size() > 1 ? waiting_[waiting_.size() - 2] : shown_).buttons ==
                 waiting_.back().buttons) {
    // A move behind a move: only the newest place matters.
    waiting_.back() = next;
  } else {
    waiting_.push_back(next);
  }
}

void InputStreams::SetButtons(std::uint16_t buttons, bool touch) {
  PointerStatus next = device();
  if (next.buttons == buttons) return;
  next.buttons = buttons;
  // A finger lifted leaves no button: the state after it is nobody's.
  next.touch = touch && buttons != 0;
  waiting_.push_back(next);
}

void InputStreams::PushKey(KeyPress key) {
  keys_.push_back(key);
}

// True while the button state shown has not yet lasted its reads and milliseconds.
bool InputStreams::Showing() const {
  return reads_since_change_ < kMinButtonStateReads ||
         clock_ms_() - shown_since_ms_ < min_button_state_ms_;
}

// Shows the waiting states up to and including the next change of the buttons that may show:
// moves before a change follow at once, so the pointer is in place before a button changes. A
// read after a change shows where the change happened. A press keeps the place where it came
// down while it shows: what it pressed (an icon, where a drag or a touch begins) is read there,
// even when the moves after it arrived with it, as they do when the launcher reads them late
// (busy with a start, on a loaded machine, or a window system that hands them over together).
void InputStreams::Advance() {
  while (!waiting_.empty()) {
    const PointerStatus next = waiting_.front();
    const bool change = next.buttons != shown_.buttons;
    if ((change || press_showing_) && Showing()) return;
    waiting_.pop_front();
    const bool press = (next.buttons & ~shown_.buttons) != 0;
    const bool lasting = change || press_showing_;
    shown_ = next;
    // The place a press was moved to lasts as a state of its own, so that a press moved and let
    // go before the launcher read it is still seen moved, not as a press that stayed; moves
    // after a release wait for the next read, so the release is seen at its own place.
    if (lasting) {
      reads_since_change_ = 0;
      shown_since_ms_ = clock_ms_();
      press_showing_ = press;
      return;
    }
  }
}

void InputStreams::CountRead() {
  if (reads_since_change_ < kMinButtonStateReads) ++reads_since_change_;
}

PointerStatus InputStreams::ReadPointer() {
  Advance();
  CountRead();
  return shown_;
}

KeyPress InputStreams::NextKey() {
  Advance();
  CountRead();
  if (keys_.empty()) return {};
  const KeyPress key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace iconbook
