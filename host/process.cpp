#include "host/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <initializer_list>

#include "base/fatal.h"
#include "host/process_wide.h"
#include "host/stop_signals.h"

namespace iconbook {

namespace {

// Whether this process's group owns the terminal on standard input, so a child may take it.
bool OwnsTerminal() {
  return ::isatty(STDIN_FILENO) && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
}

// Gives the terminal's foreground to a group; SIGTTOU would stop a background caller.
void GiveTerminalTo(pid_t group) {
  sigset_t ttou, before;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &ttou, &before);
  ::tcsetpgrp(STDIN_FILENO, group);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

// What a child sends through the report pipe when it could not start: which step failed and
// its errno.
struct StartReport {
  int entering = 0;  // 1: entering the directory failed, 0: the exec did
  int error = 0;
};

[[noreturn]] void Report(int report, int entering, int error) {
  const StartReport sent{entering, error};
  [[maybe_unused]] const auto written = ::write(report, &sent, sizeof sent);
  _exit(127);
}

// Run first in a child that shares this process's memory until its exec: no handler of ours
// may run there and write it, so each signal we handle goes back to its default before the
// child lets signals through again (the parent blocked them all across the vfork).
void DefaultHandlersInChild(const sigset_t& mask) {
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction action {};
    if (::sigaction(signal, nullptr, &action) != 0) continue;
    const bool handled = (action.sa_flags & SA_SIGINFO) != 0 ||
                         (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN);
    if (!handled) continue;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
  }
  ::sigprocmask(SIG_SETMASK, &mask, nullptr);
}

[[noreturn]] void StartChild(char** args, pid_t parent, bool take_terminal,
                             const ProcessOptions& options, int report) {
  // The child and all it starts form one group, so a stop can be passed on to all of them.
  ::setpgid(0, 0);
  if (take_terminal) GiveTerminalTo(::getpgrp());
  // It ends when we do, even when we are killed; we may have died before this line.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parent) _exit(127);
  // The child's own working directory; the caller's stays as it is.
  if (!options.directory.empty() && ::chdir(options.directory.c_str()) != 0)
    Report(report, 1, errno);
  if (options.search_path)
    ::execvp(args[0], args);
  else
    ::execv(args[0], args);
  Report(report, 0, errno);
}

// What a child sent through the pipe before it ended; nothing failed when its exec closed the
// pipe empty.
StartReport StartErrorOf(int report) {
  StartReport got_report;
  ssize_t got = 0;
  while ((got = ::read(report, &got_report, sizeof got_report)) < 0 && errno == EINTR) {
  }
  return got == static_cast<ssize_t>(sizeof got_report) ? got_report : StartReport{};
}

// Waits for the child, running the wait hook between looks when one is set.
int WaitForChild(pid_t child, const std::string& name) {
  int status = 0;
  for (;;) {
    const pid_t got = ::waitpid(child, &status, process_wide.child_wait_hook ? WNOHANG : 0);
    if (got == child) break;
    if (got < 0 && errno != EINTR) {
      const int error = errno;
      PassStopSignalsTo(0);
      Fatal("cannot wait for the program '" + name + "': " + std::strerror(error));
    }
    if (got == 0) process_wide.child_wait_hook();
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}

// The child's answer to a stop, passed on to it or its parent's death's signal: its whole group
// ends, whatever it started there too. Only async-signal-safe calls.
void EndOwnGroup(int) {
  ::kill(0, SIGKILL);
}

}  // namespace

int RunInChildProcess(const std::function<void()>& work) {
  if (StopRequested()) return 128 + SIGTERM;
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child < 0) {
    work();
    return 0;
  }
  if (child == 0) {
    ::setpgid(0, 0);
    struct sigaction end {};
    end.sa_handler = EndOwnGroup;
    sigemptyset(&end.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &end, nullptr);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) _exit(128 + SIGTERM);
    work();
    // Nothing of the parent's to tidy: that is the parent's own.
    _exit(0);
  }
  // Set on both sides, so that no stop finds the group missing.
  ::setpgid(child, child);
  PassStopSignalsTo(child);
  if (StopRequested()) ::kill(-child, SIGTERM);
  int status = 0;
  pid_t got = 0;
  while ((got = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  const int error = errno;
  PassStopSignalsTo(0);
  if (got != child) Fatal(std::string("cannot wait for a child process: ") + std::strerror(error));
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}

int RunProgram(const std::vector<std::string>& argv) {
  const ProcessResult result = RunProcess(argv, {});
  return result.start_error != 0 ? 127 : result.status;
}

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
  ProcessResult result;
  if (StopRequested()) {
    result.status = 128 + SIGTERM;
    return result;
  }
  if (argv.empty()) {
    result.start_error = ENOENT;
    return result;
  }
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The child reports a failed exec through this pipe; a successful exec closes it empty.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    result.start_error = errno;
    return result;
  }
  const bool take_terminal = OwnsTerminal();
  const pid_t parent = ::getpid();
  // vfork: a fork would copy the page tables of the whole launcher and leave every page of it
  // to fault once on its next write, a frame's worth and more when the desk comes back.
  sigset_t all, mask;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &mask);
  const pid_t child = ::vfork();
  if (child == 0) {
    DefaultHandlersInChild(mask);
    ::close(report[0]);
    StartChild(args.data(), parent, take_terminal, options, report[1]);
  }
  const int fork_error = errno;
  ::pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  if (child < 0) {
    result.start_error = fork_error;
    ::close(report[0]);
    ::close(report[1]);
    return result;
  }
  ::close(report[1]);
  // Set on both sides, so that neither a stop nor the terminal finds the group missing.
  ::setpgid(child, child);
  if (take_terminal) GiveTerminalTo(child);
  PassStopSignalsTo(child);
  // A stop that came before the child's group was known is passed on now.
  if (StopRequested()) ::kill(-child, SIGTERM);
  try {
    result.status = WaitForChild(child, argv[0]);
  } catch (...) {
    ::close(report[0]);
    throw;
  }
  // Read once the child has ended: a failed exec left its errno in the pipe, a good one
  // closed it empty, so this never waits.
  const StartReport start = StartErrorOf(report[0]);
  result.start_error = start.error;
  if (start.entering != 0) result.directory_error = start.error;
  ::close(report[0]);
  PassStopSignalsTo(0);
  if (take_terminal) GiveTerminalTo(::getpgrp());
  return result;
}

void SetChildWaitHook(std::function<void()> hook) {
  process_wide.child_wait_hook = std::move(hook);
}

std::string SystemReason(int error) {
  std::string reason = std::strerror(error);
  // Reports read as one sentence: "cannot ...: permission denied".
  if (!reason.empty())
    reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  return reason;
}

}  // namespace iconbook
