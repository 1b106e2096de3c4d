/*
 * Wraps host calls for running programs and handling files and directories, reporting failure
 * through return values. RunProgram forks, executes and waits; the other functions are independent
 * of it and mostly take host paths, while ChangeDirectory also converts DOS ones.
 */
#include "platform/process.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/dos_path.h"

namespace iconbook {

namespace fs = std::filesystem;

int RunProgram(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return 127;
  if (child == 0) {
    ::execvp(args[0], args.data());
    // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, which would otherwise run or be flushed twice.
    _exit(127);
  }
  int status = 0;
  // A signal handled by this process can interrupt the wait, which then has to be taken up again.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child ended by signal 9 gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}

bool ChangeDirectory(const std::string& path) {
  // An empty path is passed through here only to be refused by the check below.
  const auto host =
      path.empty() || path[0] == '/' ? std::optional<std::string>(path) : HostPath(path);
  return host && !host->empty() && ::chdir(host->c_str()) == 0;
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

bool MakeDirectories(const std::string& host_path) {
  std::error_code error;
  fs::create_directories(host_path, error);
  // Judged by what is there afterwards, so a directory that already existed counts as success.
  return IsDirectory(host_path);
}

int CopyMissingFiles(const std::string& from, const std::string& to) {
  int copied = 0;
  std::error_code error;
  // An unreadable source directory yields no entries, so the result is 0.
  for (const auto& entry : fs::directory_iterator(from, error)) {
    if (!entry.is_regular_file()) continue;
    const fs::path target = fs::path(to) / entry.path().filename();
    if (fs::exists(target)) continue;
    if (fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, error)) ++copied;
  }
  return copied;
}

void RemoveFile(const std::string& host_path) {
  ::unlink(host_path.c_str());
}

std::string AbsolutePath(const std::string& host_path) {
  std::error_code error;
  const auto path = fs::absolute(host_path, error);
  return error ? host_path : path.string();
}

}  // namespace iconbook
