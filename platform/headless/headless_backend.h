#pragma once
// A real backend without a window: the screen is the start's framebuffer itself, a virtual
// clock that advances 1 ms with every pointer status read and every key read and otherwise only
// when told, and the window's input streams, which a test or a script feeds.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "input/input_streams.h"
#include "platform/backend.h"

namespace iconbook {

class HeadlessBackend : public Backend {
 public:
  // Called before every status read and key read, after the clock has advanced; a script uses
  // it to apply its next lines when their time has come.
  using Driver = std::function<void(HeadlessBackend&)>;

  explicit HeadlessBackend(double start_ms_since_midnight = 8 * 3600 * 1000.0);
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  void set_driver(Driver driver) { driver_ = std::move(driver); }

  // The input devices; what the program sees follows through the streams.
  void SetPointer(int x, int y) { input_.PointerTo(x, y); }
  void SetButtons(std::uint16_t buttons, bool touch = false) { input_.SetButtons(buttons, touch); }
  void QueueKey(KeyPress key) { input_.PushKey(key); }
  // The window's close button.
  void RequestClose() { close_requested_ = true; }
  // A file dropped onto the window, as the desktop drops one.
  void QueueDrop(DroppedFile drop) { drops_.push_back(std::move(drop)); }
  // A screenshot the window took, as F12 takes one.
  void TookScreenshot(ScreenshotResult result) { screenshot_ = std::move(result); }

  // Time: elapsed virtual milliseconds since the backend started, and the time of day.
  double elapsed_ms() const { return elapsed_ms_; }
  void Advance(double ms) { elapsed_ms_ += ms; }
  void SetTimeOfDay(double ms_since_midnight);

  bool pointer_visible() const { return pointer_visible_; }
  const std::string& caption() const { return caption_; }
  // The pointer device's newest state, whether the program has seen it yet or not.
  PointerStatus status() const { return input_.device(); }
  // The screen attached; nullptr between starts.
  const Framebuffer* screen() const { return screen_; }

  void AttachScreen(Framebuffer* screen) override { screen_ = screen; }
  PointerStatus ReadPointer() override;
  void MovePointerTo(int x, int y) override { SetPointer(x, y); }
  void SetPointerVisible(bool visible) override { pointer_visible_ = visible; }
  KeyPress NextKey() override;
  void DiscardKeys() override { input_.DiscardKeys(); }
  double MillisecondsSinceMidnight() override;
  double MonotonicMilliseconds() override { return elapsed_ms_; }
  void SetDisplayVisible(bool) override {}
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  // There is no terminal in a script run: COMSPEC, when set, runs as a plain program.
  std::string RunShell() override;
  bool CloseRequested() const override { return close_requested_; }
  std::optional<DroppedFile> NextDrop() override;
  std::optional<ScreenshotResult> TakeScreenshotResult() override {
    return std::exchange(screenshot_, std::nullopt);
  }
  // The wake-ups asked for (WakeAt), in order; a script's reads never sleep, so they are only
  // recorded.
  void WakeAt(double monotonic_ms) override { wake_requests_.push_back(monotonic_ms); }
  const std::vector<double>& wake_requests() const { return wake_requests_; }

 private:
  void Tick();

  Driver driver_;
  double elapsed_ms_ = 0;
  double time_of_day_base_ms_;
  InputStreams input_;
  bool pointer_visible_ = false;
  std::string caption_;
  Framebuffer* screen_ = nullptr;
  bool close_requested_ = false;
  std::optional<ScreenshotResult> screenshot_;
  std::vector<double> wake_requests_;
  std::deque<DroppedFile> drops_;
};

}  // namespace iconbook
