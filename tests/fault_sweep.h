#pragma once
// A faulty disk at every file call of a piece of work: the work runs once on a sound disk to
// count its calls, then once for each of them, every kind, with that one call failing (EIO).

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "host/file_calls.h"

namespace iconbook {

struct FileCallSweep {
  // Makes the files the work starts from, before every run.
  std::function<void()> prepare;
  // The work; what it reports on the way out ("" when it ended well).
  std::function<std::string()> work;
  // Looks at what a run left, the fault cleared, given its report.
  std::function<void(const std::string& report)> check;
};

// The report of a run: a fatal error's, or "".
inline std::string ReportOfRun(const std::function<void()>& body) {
  try {
    body();
  } catch (const FatalError& error) {
    return error.what();
  }
  return "";
}

// Returns the number of faults tried. A long sweep is cut into `parts`, each its own test that
// runs in parallel with the others: part `part` tries the faults whose kind and number give it.
inline int SweepFileCalls(const FileCallSweep& sweep, int part = 0, int parts = 1) {
  sweep.prepare();
  SetFileCallFault(FileCallFault{});  // counts every call and fails none
  const std::string clean = sweep.work();
  std::vector<long> made;
  for (const FileCall call : kEveryFileCall) made.push_back(FileCallsMade(call));
  SetFileCallFault(std::nullopt);
  EXPECT_EQ(clean, "") << "the work fails on a sound disk";
  sweep.check(clean);
  int points = 0;
  int tried = 0;
  for (std::size_t kind = 0; kind < std::size(kEveryFileCall); ++kind) {
    for (long nth = 1; nth <= made[kind]; ++nth, ++points) {
      // Each call of each kind has its part by its own kind and number, so that a run making
      // more calls of one kind (a listing of a directory others write to) moves no other.
      if ((static_cast<long>(kind) * 7 + nth) % parts != part) continue;
      ++tried;
      SCOPED_TRACE(std::string(FileCallName(kEveryFileCall[kind])) + " call " +
                   std::to_string(nth));
      sweep.prepare();
      SetFileCallFault(FileCallFault{kEveryFileCall[kind], nth, EIO});
      const std::string report = sweep.work();
      SetFileCallFault(std::nullopt);
      sweep.check(report);
    }
  }
  std::printf("%d injection points, %d of them tried here\n", points, tried);
  return tried;
}

}  // namespace iconbook
