#include "host/file_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace iconbook {

namespace {

struct FaultPlan {
  std::optional<FileCallFault> fault;
  bool met = false;
  std::array<long, std::size(kEveryFileCall)> made{};
} file_call_faults;

// Counts the call; true when it is the one to fail, with errno set.
bool Fails(FileCall call) {
  FaultPlan& plan = file_call_faults;
  const long made = ++plan.made[static_cast<std::size_t>(call)];
  if (!plan.fault || plan.fault->call != call || plan.fault->nth != made) return false;
  plan.met = true;
  errno = plan.fault->error;
  return true;
}

}  // namespace

const char* FileCallName(FileCall call) {
  switch (call) {
    case FileCall::Open:
      return "open";
    case FileCall::Read:
      return "read";
    case FileCall::Write:
      return "write";
    case FileCall::Fsync:
      return "fsync";
    case FileCall::Rename:
      return "rename";
    case FileCall::Close:
      return "close";
    case FileCall::Unlink:
      return "unlink";
    case FileCall::Stat:
      return "stat";
    case FileCall::List:
      return "directory listing";
  }
  return "?";
}

int OpenFileCall(const char* path, int flags, mode_t mode) {
  if (Fails(FileCall::Open)) return -1;
  return ::open(path, flags, mode);
}

ssize_t ReadCall(int fd, void* buffer, std::size_t size) {
  if (Fails(FileCall::Read)) return -1;
  return ::read(fd, buffer, size);
}

ssize_t WriteCall(int fd, const void* buffer, std::size_t size) {
  if (Fails(FileCall::Write)) return -1;
  return ::write(fd, buffer, size);
}

int FsyncCall(int fd) {
  if (Fails(FileCall::Fsync)) return -1;
  return ::fsync(fd);
}

int CloseCall(int fd) {
  // A failed close still frees the descriptor, as the system's does on Linux.
  if (Fails(FileCall::Close)) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return ::close(fd);
}

int RenameCall(const char* from, const char* to) {
  if (Fails(FileCall::Rename)) return -1;
  return ::rename(from, to);
}

int RenameNoReplaceCall(const char* from, const char* to) {
  if (Fails(FileCall::Rename)) return -1;
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without the flag: a hard link is just as exclusive.
  if (::link(from, to) != 0) return -1;
  ::unlink(from);
  return 0;
}

int UnlinkCall(const char* path) {
  if (Fails(FileCall::Unlink)) return -1;
  return ::unlink(path);
}

int StatCall(const char* path, struct stat* info) {
  if (Fails(FileCall::Stat)) return -1;
  return ::stat(path, info);
}

int LstatCall(const char* path, struct stat* info) {
  if (Fails(FileCall::Stat)) return -1;
  return ::lstat(path, info);
}

int FstatCall(int fd, struct stat* info) {
  if (Fails(FileCall::Stat)) return -1;
  return ::fstat(fd, info);
}

int AccessCall(const char* path, int mode) {
  if (Fails(FileCall::Stat)) return -1;
  return ::access(path, mode);
}

DIR* OpenDirCall(const char* path) {
  if (Fails(FileCall::List)) return nullptr;
  return ::opendir(path);
}

const dirent* ReadDirCall(DIR* dir) {
  if (Fails(FileCall::List)) return nullptr;
  errno = 0;
  return ::readdir(dir);
}

void CloseDirCall(DIR* dir) {
  ::closedir(dir);
}

void SetFileCallFault(std::optional<FileCallFault> fault) {
  file_call_faults = {};
  file_call_faults.fault = fault;
}

long FileCallsMade(FileCall call) {
  return file_call_faults.made[static_cast<std::size_t>(call)];
}

bool FileCallFaultMet() {
  return file_call_faults.met;
}

}  // namespace iconbook
