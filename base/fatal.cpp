#include "base/fatal.h"

#include <cerrno>
#include <cstdio>

#include "base/text.h"

namespace iconbook {

namespace {

// A report quotes what it found, which may be a whole line of a file: past this length its
// middle is cut, keeping what failed and the file at its start and why at its end.
constexpr std::size_t kLongestReport = 400;

bool InsideCharacter(const std::string& text, std::size_t at) {
  return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

std::string Cut(std::string report) {
  if (report.size() <= kLongestReport) return report;
  std::size_t head = kLongestReport * 2 / 3;
  std::size_t tail = report.size() - (kLongestReport - head - 5);
  while (head > 0 && InsideCharacter(report, head)) --head;
  while (InsideCharacter(report, tail)) ++tail;
  return report.substr(0, head) + " ... " + report.substr(tail);
}

}  // namespace

FatalError::FatalError(const std::string& report, int system_error)
    : std::runtime_error(Cut(Printable(report))), system_error_(system_error) {}

void Fatal(const std::string& report) {
  throw FatalError(report);
}

void Fatal(const std::string& report, int system_error) {
  throw FatalError(report, system_error);
}

bool IsDiskFull(const FatalError& error) {
  return error.system_error() == ENOSPC || error.system_error() == EDQUOT;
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
