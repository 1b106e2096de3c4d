#include "host/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include "base/fatal.h"
#include "base/text.h"
#include "host/stop_signals.h"

namespace iconbook {

namespace fs = std::filesystem;

namespace {

std::function<void()> child_wait_hook;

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

[[noreturn]] void StartChild(char** args, pid_t parent, bool take_terminal, bool search_path,
                             int report) {
  // The child and all it starts form one group, so a stop can be passed on to all of them.
  ::setpgid(0, 0);
  if (take_terminal) GiveTerminalTo(::getpgrp());
  // It ends when we do, even when we are killed; we may have died before this line.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parent) _exit(127);
  if (search_path)
    ::execvp(args[0], args);
  else
    ::execv(args[0], args);
  const int error = errno;
  [[maybe_unused]] const auto written = ::write(report, &error, sizeof error);
  _exit(127);
}

// The errno a child sent through the pipe before it ended, or 0 when its exec closed it empty.
int StartError(int report) {
  int error = 0;
  ssize_t got = 0;
  while ((got = ::read(report, &error, sizeof error)) < 0 && errno == EINTR) {
  }
  return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

// Waits for the child, running the wait hook between looks when one is set.
int WaitForChild(pid_t child, const std::string& name) {
  int status = 0;
  for (;;) {
    const pid_t got = ::waitpid(child, &status, child_wait_hook ? WNOHANG : 0);
    if (got == child) break;
    if (got < 0 && errno != EINTR) {
      const int error = errno;
      PassStopSignalsTo(0);
      Fatal("cannot wait for the program '" + name + "': " + std::strerror(error));
    }
    if (got == 0) child_wait_hook();
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}

}  // namespace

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
  const pid_t child = ::fork();
  if (child < 0) {
    result.start_error = errno;
    ::close(report[0]);
    ::close(report[1]);
    return result;
  }
  if (child == 0) {
    ::close(report[0]);
    StartChild(args.data(), parent, take_terminal, options.search_path, report[1]);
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
  result.start_error = StartError(report[0]);
  ::close(report[0]);
  PassStopSignalsTo(0);
  if (take_terminal) GiveTerminalTo(::getpgrp());
  return result;
}

void SetChildWaitHook(std::function<void()> hook) {
  child_wait_hook = std::move(hook);
}

std::string ExecutableDirectory() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : self.parent_path().string();
}

bool IsExecutableFile(const std::string& host_path) {
  struct stat info;
  return ::stat(host_path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(host_path.c_str(), X_OK) == 0;
}

bool IsDirectory(const std::string& host_path) {
  struct stat info;
  return ::stat(host_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& host_path) {
  struct stat info;
  return ::stat(host_path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string MakeDirectories(const std::string& host_path) {
  std::error_code error;
  fs::create_directories(host_path, error);
  if (IsDirectory(host_path)) return "";
  return error ? SystemReason(error.value()) : "a file of that name is in the way";
}

std::string SystemReason(int error) {
  std::string reason = std::strerror(error);
  // Reports read as one sentence: "cannot ...: permission denied".
  if (!reason.empty())
    reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  return reason;
}

int CopyMissingFiles(const std::string& from, const std::string& to,
                     const std::vector<std::string>& last) {
  std::vector<fs::path> first_files, last_files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(from, error)) {
    if (!entry.is_regular_file()) continue;
    const bool later =
        std::find(last.begin(), last.end(), entry.path().filename().string()) != last.end();
    (later ? last_files : first_files).push_back(entry.path());
  }
  first_files.insert(first_files.end(), last_files.begin(), last_files.end());
  int copied = 0;
  for (const fs::path& source : first_files) {
    const std::string name = source.filename().string();
    if (HasNameIgnoringCase(to, name)) continue;
    if (fs::copy_file(source, fs::path(to) / name, fs::copy_options::skip_existing, error))
      ++copied;
  }
  return copied;
}

bool HasNameIgnoringCase(const std::string& directory, const std::string& name) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error))
    if (SameNameIgnoringCase(entry.path().filename().string(), name)) return true;
  return false;
}

bool LockDirectory(const std::string& host_path) {
  // A second cycle in this same process already holds it.
  static std::set<std::string> held;
  if (held.count(host_path) != 0) return true;
  // Deliberately kept open until the process ends: the lock lives as long as the descriptor.
  const int fd = ::open(host_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const bool in_use = errno == EWOULDBLOCK;
    ::close(fd);
    return !in_use;
  }
  held.insert(host_path);
  return true;
}

void RemoveFile(const std::string& host_path) {
  ::unlink(host_path.c_str());
}

std::string AbsolutePath(const std::string& host_path) {
  std::error_code error;
  const auto path = fs::absolute(host_path, error);
  return error ? host_path : path.string();
}

std::string DefaultDeskDirectory() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string base =
      data != nullptr && *data != '\0' ? data : std::string(home ? home : ".") + "/.local/share";
  return base + "/iconbook";
}

}  // namespace iconbook
