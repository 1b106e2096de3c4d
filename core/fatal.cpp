/*
 * Raises a fatal error as an exception and prints its report to standard error.
 */
#include "core/fatal.h"

#include <cstdio>

namespace iconbook {

void Fatal(const std::string& report) {
  throw FatalError(report);
}

void PrintFatalReport(const FatalError& error) {
  std::fprintf(stderr, "iconbook: %s\n", error.what());
  std::fflush(stderr);
}

}  // namespace iconbook
