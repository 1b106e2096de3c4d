#pragma once
// Processes, directories and files of the host, for the relaunch cycle and the shell.

#include <functional>
#include <string>
#include <vector>

namespace iconbook {

// Runs a program with arguments (found on PATH), without a shell between, with this
// process's terminal, and waits for it. Returns its exit status; 127 when it could not be
// started, 128 + the signal when a signal ended it. The child leads a process group of its own
// that the stop signals are passed on to (platform/stop_signals.h), and it is ended when this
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
};
struct ProcessResult {
  int status = 0;       // exit status, 128 + the signal when a signal ended it
  int start_error = 0;  // errno of the failed start; 0 when the program started
};
// RunProgram, in its group, passed the stop signals and waited for in the same way, with the
// reason a program could not start.
ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options);
// The directory holding the running program.
std::string ExecutableDirectory();
// Whether the host path names a regular file this user may run.
bool IsExecutableFile(const std::string& host_path);
bool IsDirectory(const std::string& host_path);
// Whether the host path names a regular file (a link is followed).
bool IsRegularFile(const std::string& host_path);
// Creates the directory (and its parents) when missing; returns why that failed, "" when the
// directory is there.
std::string MakeDirectories(const std::string& host_path);
// The system's words for an errno value, as the end of a report: "permission denied".
std::string SystemReason(int error);
// Copies every file of `from` that `to` lacks in any case of its name, so that no second
// spelling of a user's file appears; never overwrites. The names given in `last` are copied
// after all others. Returns the number copied.
int CopyMissingFiles(const std::string& from, const std::string& to,
                     const std::vector<std::string>& last = {});
// Whether the directory holds an entry of this name in any case.
bool HasNameIgnoringCase(const std::string& directory, const std::string& name);
// Takes an advisory lock on the directory for the rest of this process's life; the kernel
// drops it when the process ends, however it ends, and programs started later do not inherit
// it. False only when another process holds it; a file system without locks does not stop us.
bool LockDirectory(const std::string& host_path);
// Removes a file; a missing one is fine.
void RemoveFile(const std::string& host_path);
// Where a user's desk lives unless another is named: $XDG_DATA_HOME/iconbook, by default
// ~/.local/share/iconbook.
std::string DefaultDeskDirectory();
// An absolute form of a host path, taken against the current directory.
std::string AbsolutePath(const std::string& host_path);

}  // namespace iconbook
