#include "runner/relaunch_cycle.h"

#include <cerrno>
#include <cstdio>

#include "base/fatal.h"
#include "base/text.h"
#include "host/desk_lock.h"
#include "host/host_files.h"
#include "host/process.h"
#include "host/stop_signals.h"
#include "machine/dos_path.h"
#include "runner/desk_preparation.h"
#include "runner/execute_form.h"
#include "runner/program_runner.h"
#include "runner/trusted_desk_files.h"

namespace iconbook {

namespace {

void Report(const std::string& message) {
  std::fprintf(stderr, "iconbook: %s\n", Printable(message).c_str());
  std::fflush(stderr);
}

// What execute.bat runs, for the user to see meanwhile: the program line of the launch form,
// else the batch file itself; "" for the farewell, which runs nothing.
std::string ProgramOf(const ExecuteForm& form) {
  switch (form.kind) {
    case ExecuteForm::Kind::Launch: {
      const std::string& line = form.program_line;
      return ToLower(line).rfind("call ", 0) == 0 ? Trim(line.substr(5)) : line;
    }
    case ExecuteForm::Kind::Other:
      return "execute.bat";
    case ExecuteForm::Kind::Refused:
      return "";
    default:
      return "";
  }
}

// As the desk: DOSBox would run another user's [autoexec] lines as this user.
void RefuseConfigOpenToOthers(const DeskDirectory& desk) {
  if (const std::string open = WhyDeskConfigIsOpenToOthers(desk); !open.empty()) Fatal(open);
}

}  // namespace

int RunRelaunchCycle(const CycleOptions& options) {
  // A new desk is the user's alone.
  const std::string why = MakeDirectories(options.desk.path(), 0700);
  if (!why.empty()) Fatal("cannot create the desk directory '" + options.desk.path() + "': " + why);
  // As ssh refuses a home others can write: they could put a program there that runs as you.
  if (const std::string open = WhyDeskIsOpenToOthers(options.desk.path()); !open.empty())
    Fatal(open);
  // Two launchers on one desk would each write the book over the other's changes.
  if (!LockDirectory(options.desk.path())) {
    if (options.desk_in_use && options.desk_in_use()) {
      Report("the desk " + options.desk.path() +
             " is shown already: its window is brought to the front");
      return 0;
    }
    Fatal("the desk " + options.desk.path() + " is in use by another iconbook");
  }
  PrepareDesk(options.desk, {options.sample_desk, options.earlier_menus});
  if (options.desk_ready) options.desk_ready();
  RunSettings settings;
  settings.desk = options.desk;
  // The one change of directory: the launcher's files are the desk's, and every program the
  // cycle runs enters its own directory by itself.
  if (!EnterDirectory(options.desk.path()))
    Fatal("cannot change to the desk directory '" + options.desk.path() +
          "': " + SystemReason(errno));
  for (std::size_t start = 0; options.start_limit == 0 || start < options.start_limit; ++start) {
    if (StopRequested()) return 0;
    RefuseConfigOpenToOthers(options.desk);
    // A stale execute.bat must not run again if this launcher ends without writing one.
    RemoveFile("execute.bat");
    RemoveFile(kChosenFileName);
    const int status = options.run_launcher(start);
    if (status != 0) {
      Report("the launcher ended with status " + std::to_string(status) + "; stopping");
      return status;
    }
    // Asked to stop: the launcher has shut down; what it meant to run next is not run.
    if (StopRequested()) return 0;
    const ExecuteForm form = ReadExecuteForm();
    if (form.kind == ExecuteForm::Kind::Missing) return 0;
    const std::string program = ProgramOf(form);
    if (!program.empty() && options.program_starts) options.program_starts(program);
    settings.full_screen = options.full_screen && options.full_screen();
    // Made open to others while the launcher ran: nothing is run with it.
    RefuseConfigOpenToOthers(options.desk);
    const BatchEnd end = RunExecuteBat(form, settings);
    const bool closed = !program.empty() && options.program_ended && options.program_ended();
    // A program ended by a stop passed on to it, or a window closed while it ran, is not
    // followed by the launcher again.
    if (end == BatchEnd::Finished || StopRequested() || closed) return 0;
  }
  return 0;
}

}  // namespace iconbook
