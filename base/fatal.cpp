#include "base/fatal.h"

#include <cstdio>

#include "base/text.h"

namespace iconbook {

FatalError::FatalError(const std::string& report) : std::runtime_error(Printable(report)) {}

void Fatal(const std::string& report) {
  throw FatalError(report);
}

std::string FailureReport(const std::exception& error) {
  const bool expected = dynamic_cast<const FatalError*>(&error) != nullptr;
  return (expected ? "" : "unexpected failure: ") + Printable(error.what());
}

void PrintFailureReport(const std::exception& error) {
  std::fprintf(stderr, "iconbook: %s\n", FailureReport(error).c_str());
  std::fflush(stderr);
}

}  // namespace iconbook
