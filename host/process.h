#pragma once
// Programs of the host, for the relaunch cycle and the shell: started without a shell between,
// in a process group of their own, and waited for.

#include <functional>
#include <string>
#include <vector>

namespace iconbook {

// Runs a program with arguments (found on PATH), without a shell between, with this
// process's terminal, and waits for it. Returns its exit status; 127 when it could not be
// started, 128 + the signal when a signal ended it. The child leads a process group of its own
// that the stop signals are passed on to (host/stop_signals.h), and it is ended when this
// process dies. Once a stop was requested nothing more is started (status 128 + SIGTERM).
// A wait that fails is a fatal error, never a status.
int RunProgram(const std::vector<std::string>& argv);
// Called over and over while RunProgram waits, in place of a blocking wait; it should wait
// briefly itself (for window events, say). An empty hook: a plain blocking wait.
void SetChildWaitHook(std::function<void()> hook);

struct ProcessOptions {
  // False: argv[0] is run exactly as named, never looked for on PATH, and a file the kernel
  // cannot run is an error rather than a script for /bin/sh.
  bool search_path = true;
  // The directory the child enters before it starts the program, so that the caller's own
  // working directory never changes; empty: the caller's. A relative argv[0] is taken from it.
  std::string directory;
};
struct ProcessResult {
  int status = 0;       // exit status, 128 + the signal when a signal ended it
  int start_error = 0;  // errno of the failed start; 0 when the program started
  // errno of the child's failed entry into the directory (start_error holds it too); 0 else.
  int directory_error = 0;
};
// RunProgram, in its group, passed the stop signals and waited for in the same way, with the
// reason a program could not start.
ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options);

// Runs the work in a child process that leads a group of its own, as RunProcess runs a program:
// a stop signal ends it and all it started, and so does this process's death; waits for it.
// For work that waits on something else (a message window on a display connection of its own)
// and must still end at once on a stop. Returns its status as RunProcess does; once a stop was
// requested nothing is run (status 128 + SIGTERM). Where no process can be made, the work runs
// here.
int RunInChildProcess(const std::function<void()>& work);

// The system's words for an errno value, as the end of a report: "permission denied".
std::string SystemReason(int error);

}  // namespace iconbook
