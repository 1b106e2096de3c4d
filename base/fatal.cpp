#include "base/fatal.h"

#include <cstdio>

namespace iconbook {

void Fatal(const std::string& report) {
  throw FatalError(report);
}

void PrintFailureReport(const std::exception& error) {
  const bool expected = dynamic_cast<const FatalError*>(&error) != nullptr;
  std::fprintf(stderr, "iconbook: %s%s\n", expected ? "" : "unexpected failure: ", error.what());
  std::fflush(stderr);
}

}  // namespace iconbook
