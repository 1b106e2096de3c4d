#include "launch/relaunch_cycle.h"

#include <cstdio>
#include <fstream>

#include "base/text.h"
#include "launch/execute_form.h"
#include "launch/program_runner.h"
#include "launch/sample_book.h"
#include "platform/process.h"
#include "platform/stop_signals.h"

namespace iconbook {

namespace {

void Report(const std::string& message) {
  std::fprintf(stderr, "iconbook: %s\n", Printable(message).c_str());
  std::fflush(stderr);
}

// A desk is filled from the sample only while it holds neither a book nor a menu file, in any
// case of their names: a desk in use never gets the sample's files beside or over its own.
// The book and the menus come last, so that a fill cut short is tried again next time.
bool FillNewDesk(const CycleOptions& options) {
  const std::string& desk = options.desk_directory;
  if (HasNameIgnoringCase(desk, "book.dat") || HasNameIgnoringCase(desk, "jot.mnu")) return true;
  if (!IsDirectory(options.sample_desk)) {
    Report("cannot find the sample desk in " + options.sample_desk);
    return false;
  }
  CopyMissingFiles(options.sample_desk, desk, {"jot.mnu", "book.dat"});
  if (!SettleSampleBook(desk)) Report("cannot put your directories into " + desk + "/book.dat");
  return true;
}

}  // namespace

int RunRelaunchCycle(const CycleOptions& options) {
  if (!MakeDirectories(options.desk_directory)) {
    Report("cannot create the desk directory '" + options.desk_directory + "'");
    return 1;
  }
  // Two launchers on one desk would each write the book over the other's changes.
  if (!LockDirectory(options.desk_directory)) {
    Report("the desk " + options.desk_directory + " is in use by another iconbook");
    return 1;
  }
  if (!FillNewDesk(options)) return 1;
  RunSettings settings;
  settings.desk_directory = options.desk_directory;
  for (std::size_t start = 0;; ++start) {
    if (!ChangeDirectory(options.desk_directory)) {
      Report("cannot change to the desk directory '" + options.desk_directory + "'");
      return 1;
    }
    // A stale execute.bat must not run again if this launcher ends without writing one.
    RemoveFile("execute.bat");
    RemoveFile(kChosenFileName);
    int status = 0;
    if (options.scripts.empty()) {
      status = RunProgram({options.launcher});
    } else {
      if (start >= options.scripts.size()) return 0;
      status = RunProgram({options.script_runner, options.scripts[start]});
    }
    if (status != 0) {
      Report("the launcher ended with status " + std::to_string(status) + "; stopping");
      return status;
    }
    // Asked to stop: the launcher has shut down; what it meant to run next is not run.
    if (StopRequested() || !std::ifstream("execute.bat")) return 0;
    // A program ended by a stop passed on to it is not followed by the launcher again.
    if (RunExecuteBat(settings) == BatchEnd::Finished || StopRequested()) return 0;
  }
}

}  // namespace iconbook
