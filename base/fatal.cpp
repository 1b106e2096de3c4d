#include "base/fatal.h"

#include <cstdio>

#include "base/text.h"

namespace iconbook {

FatalError::FatalError(const std::string& report) : std::runtime_error(Printable(report)) {}

void Fatal(const std::string& report) {
  throw FatalError(report);
}

void PrintFailureReport(const std::exception& error) {
  const bool expected = dynamic_cast<const FatalError*>(&error) != nullptr;
  std::fprintf(stderr, "iconbook: %s%s\n",
               expected ? "" : "unexpected failure: ", Printable(error.what()).c_str());
  std::fflush(stderr);
}

}  // namespace iconbook
