#pragma once
// The relaunch cycle: starts the launcher in its desk directory, and after it has ended
// carries out execute.bat (launch/program_runner.h), which runs the program and starts the
// cycle again ("jot.bat") or says goodbye.

#include <string>
#include <vector>

namespace iconbook {

struct CycleOptions {
  std::string desk_directory;        // host path
  std::string sample_desk;           // host path of the files a new desk is filled with
  std::string launcher;              // the launcher program
  std::string script_runner;         // the script runner, when scripts are given
  std::vector<std::string> scripts;  // one per start, in turn, instead of the window
};

// Returns the exit status for the whole cycle: 0 when it ended normally, else the failed
// launcher's status. A stop signal (platform/stop_signals.h) ends it once the launcher or the
// program running has ended: normally, with 0.
int RunRelaunchCycle(const CycleOptions& options);

}  // namespace iconbook
