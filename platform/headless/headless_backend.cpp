#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/process.h"

namespace iconbook {

namespace {
constexpr double kDayMs = 24.0 * 3600.0 * 1000.0;
}

void HeadlessBackend::SetPointer(int x, int y) {
  // The pointer device keeps to the screen, as a mouse driver does.
  status_.x = static_cast<std::int16_t>(std::clamp(x, 0, 639));
  status_.y = static_cast<std::int16_t>(std::clamp(y, 0, 479));
}

void HeadlessBackend::SetTimeOfDay(double ms_since_midnight) {
  time_of_day_base_ms_ = ms_since_midnight - elapsed_ms_;
}

double HeadlessBackend::MillisecondsSinceMidnight() {
  const double t = std::fmod(time_of_day_base_ms_ + elapsed_ms_, kDayMs);
  return t < 0 ? t + kDayMs : t;
}

void HeadlessBackend::Tick() {
  elapsed_ms_ += 1.0;
  if (driver_) driver_(*this);
}

PointerStatus HeadlessBackend::ReadPointer() {
  Tick();
  return status_;
}

void HeadlessBackend::RunShell() {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec != nullptr && *comspec != '\0') RunProgram({comspec});
}

std::string HeadlessBackend::NextKey() {
  Tick();
  if (keys_.empty()) return "";
  std::string key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace iconbook
