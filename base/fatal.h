#pragma once
// The one path for failures the launcher does not handle: a clear report naming what failed,
// the file and why. The error travels up as an exception; on its way out the start's Session
// ends, which writes and closes what the run left open, and the program's entry point then
// restores the display, prints the report and exits with 1.

#include <stdexcept>
#include <string>

namespace iconbook {

// The report is kept printable: a control character from a file's text is spelled out; a
// report longer than a few lines loses its middle.
class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const std::string& report, int system_error = 0);
  // The system's error number when a system call's failure is the cause, else 0: a full disk
  // (ENOSPC) is told apart from a broken one.
  int system_error() const { return system_error_; }

 private:
  int system_error_ = 0;
};

[[noreturn]] void Fatal(const std::string& report);
[[noreturn]] void Fatal(const std::string& report, int system_error);
// Whether the failure is a full disk or a used-up quota.
bool IsDiskFull(const FatalError& error);

// The report of a failure: its own for a FatalError, "unexpected failure: WHAT" for any other.
std::string FailureReport(const std::exception& error);

// Writes "iconbook: REPORT" to standard error; any other failure is reported the same way as
// "iconbook: unexpected failure: WHAT", never as a raw crash.
void PrintFailureReport(const std::exception& error);

}  // namespace iconbook
