#pragma once
// A real backend without a window: an in-memory screen (the framebuffer itself), a virtual
// clock that advances 1 ms with every pointer status read and every key read and otherwise only
// when told, and an input state that a test or a script sets.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/backend.h"

namespace iconbook {

class HeadlessBackend : public Backend {
 public:
  // Called before every status read and key read, after the clock has advanced; a script uses
  // it to apply its next lines when their time has come.
  using Driver = std::function<void(HeadlessBackend&)>;

  explicit HeadlessBackend(double start_ms_since_midnight = 8 * 3600 * 1000.0)
      : time_of_day_base_ms_(start_ms_since_midnight) {}

  void set_driver(Driver driver) { driver_ = std::move(driver); }

  // Input state.
  void SetPointer(int x, int y);
  void SetButtons(std::uint16_t buttons) { status_.buttons = buttons; }
  void QueueKey(const std::string& key) { keys_.push_back(key); }
  void RequestClose() { close_requested_ = true; }

  // Time: elapsed virtual milliseconds since the backend started, and the time of day.
  double elapsed_ms() const { return elapsed_ms_; }
  void Advance(double ms) { elapsed_ms_ += ms; }
  void SetTimeOfDay(double ms_since_midnight);

  bool pointer_visible() const { return pointer_visible_; }
  bool display_visible() const { return display_visible_; }
  const std::string& caption() const { return caption_; }
  PointerStatus status() const { return status_; }

  PointerStatus ReadPointer() override;
  void MovePointerTo(int x, int y) override { SetPointer(x, y); }
  void SetPointerVisible(bool visible) override { pointer_visible_ = visible; }
  std::string NextKey() override;
  double MillisecondsSinceMidnight() override;
  void SetDisplayVisible(bool visible) override { display_visible_ = visible; }
  bool CloseRequested() override { return close_requested_; }
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  // There is no terminal in a script run: COMSPEC, when set, runs as a plain program.
  void RunShell() override;

 private:
  void Tick();

  Driver driver_;
  PointerStatus status_;
  std::deque<std::string> keys_;
  double elapsed_ms_ = 0;
  double time_of_day_base_ms_;
  bool pointer_visible_ = false;
  bool display_visible_ = false;
  bool close_requested_ = false;
  std::string caption_;
};

}  // namespace iconbook
