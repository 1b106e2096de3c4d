/*
 * Each pointer or key read first ticks the virtual clock and runs the driver, and only then asks
 * the input streams, so a script can feed input just ahead of the read.
 */
#include "platform/headless/headless_backend.h"

#include <cmath>
#include <cstdlib>

#include "host/process.h"
#include "input/timing.h"

namespace iconbook {

namespace {
constexpr double kDayMs = 24.0 * 3600.0 * 1000.0;
}  // namespace

HeadlessBackend::HeadlessBackend(double start_ms_since_midnight)
    : time_of_day_base_ms_(start_ms_since_midnight),
      input_([this] { return elapsed_ms_; }, kMinButtonStateMs) {}

void HeadlessBackend::SetTimeOfDay(double ms_since_midnight) {
  // Kept as an offset from elapsed time: setting 1000 at 5000 ms elapsed stores -4000, and the sum
  // starts at 1000.
  time_of_day_base_ms_ = ms_since_midnight - elapsed_ms_;
}

double HeadlessBackend::MillisecondsSinceMidnight() {
  const double t = std::fmod(time_of_day_base_ms_ + elapsed_ms_, kDayMs);
  // fmod keeps the dividend's sign, so a sum of -1000 becomes 86399000.
  return t < 0 ? t + kDayMs : t;
}

void HeadlessBackend::Tick() {
  elapsed_ms_ += 1.0;
  if (driver_) driver_(*this);
}

PointerStatus HeadlessBackend::ReadPointer() {
  Tick();
  return input_.ReadPointer();
}

std::string HeadlessBackend::RunShell() {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec == nullptr || *comspec == '\0') return "";
  // Only 127 yields a message; any other exit status returns "".
  return RunProgram({comspec}) == 127 ? "Cannot start the shell \"" + std::string(comspec) + "\""
                                      : "";
}

std::optional<DroppedFile> HeadlessBackend::NextDrop() {
  if (drops_.empty()) return std::nullopt;
  DroppedFile drop = std::move(drops_.front());
  drops_.pop_front();
  return drop;
}

KeyPress HeadlessBackend::NextKey() {
  Tick();
  return input_.NextKey();
}

}  // namespace iconbook
