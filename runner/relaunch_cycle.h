#pragma once
// The relaunch cycle: starts the launcher in its desk directory, and after it has ended
// carries out execute.bat (runner/program_runner.h), which runs the program and starts the
// cycle again ("jot.bat") or says goodbye.

#include <cstddef>
#include <functional>
#include <string>

#include "base/desk_files.h"

namespace iconbook {

struct CycleOptions {
  DeskDirectory desk;
  std::string sample_desk;    // host path of the files a new desk is filled with
  std::string earlier_menus;  // host path of the earlier versions' sample menus
  // When another launcher holds the desk: asked to bring that one's window to the front; true
  // when it did, and the cycle ends (with 0) rather than refusing. May be empty.
  std::function<bool()> desk_in_use;
  // Called once the desk is made, locked and prepared (runner/desk_preparation.h), before the
  // first start.
  std::function<void()> desk_ready;
  // One start of the launcher (numbered from 0) in the desk directory, from a fresh state;
  // returns its exit status, 0 when it ended normally.
  std::function<int(std::size_t start)> run_launcher;
  // The number of starts after which the cycle ends; 0 for no limit.
  std::size_t start_limit = 0;
  // Around the program execute.bat runs: told its name first; asked after it whether the
  // user asked meanwhile to close (true ends the cycle). Either may be empty.
  std::function<void(const std::string& program)> program_starts;
  std::function<bool()> program_ended;
  // Whether the launcher's window is full screen, so DOSBox opens so too. May be empty.
  std::function<bool()> full_screen;
};

// Returns the exit status for the whole cycle: 0 when it ended normally, else the failed
// launcher's status. A desk directory that cannot be made or entered is a fatal error. A stop
// signal (platform/stop_signals.h) ends it once the launcher or the program running has ended:
// normally, with 0.
int RunRelaunchCycle(const CycleOptions& options);

}  // namespace iconbook
