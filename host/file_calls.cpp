/*
 * Wraps the system's file calls so that each one first passes through Fails, which runs the hook,
 * records the trace, keeps the counts and decides whether to fail the call with a chosen errno
 * instead of making it. The hook, trace, counts and fault live in one shared seam, together with a
 * map from open descriptors to their paths. Opening fills that map and closing clears it, so that
 * calls given only a descriptor can still be matched to a path.
 */
#include "host/file_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "host/process_wide.h"

namespace iconbook {

namespace {

ProcessWide::FileCallSeam& Seam() {
  return process_wide.file_calls;
}

// Counts the call; true when it is the one to fail, with errno set. Only calls on a path holding
// the fault's count when it names one.
bool Fails(FileCall call, const std::string& path) {
  ProcessWide::FileCallSeam& seam = Seam();
  // The hook may make file calls of its own, so errno is put back as the caller left it.
  if (seam.before_call) {
    const int saved = errno;
    seam.before_call(call, path);
    errno = saved;
  }
  // Traced before the fault's path is looked at, so calls elsewhere and calls about to fail appear
  // too.
  if (seam.tracing) seam.trace.push_back({call, path});
  if (seam.fault && !seam.fault->path.empty() && path.find(seam.fault->path) == std::string::npos)
    return false;
  // Counted whether or not a fault is set. With a fault on the 2nd Read, the first read makes the
  // count 1 and goes through, the second makes it 2 and fails, and the third goes through again.
  const long made = ++seam.made[static_cast<std::size_t>(call)];
  if (!seam.fault || seam.fault->call != call) return false;
  if (seam.fault->nth != FileCallFault::kEveryCall && seam.fault->nth != made) return false;
  seam.met = true;
  errno = seam.fault->error;
  return true;
}

bool Fails(FileCall call, const char* path) {
  return Fails(call, std::string(path));
}

// The path a descriptor was opened with, for the fault and the trace.
std::string PathOf(int fd) {
  const auto& paths = Seam().descriptor_paths;
  const auto found = paths.find(fd);
  // An unrecorded descriptor gives an empty path, which a fault that names a path never matches.
  return found == paths.end() ? std::string() : found->second;
}

bool FailsOn(FileCall call, int fd) {
  return Fails(call, PathOf(fd));
}

int Opened(int fd, const std::string& path) {
  // The system reuses descriptor numbers, so a new opening overwrites whatever path the number
  // had.
  if (fd >= 0) Seam().descriptor_paths[fd] = path;
  return fd;
}

// The path a look-up from a directory's descriptor names, for the fault and the trace.
std::string PathFrom(int dir, const char* path) {
  // An absolute path ignores the directory, and one relative to the current directory is kept as
  // given. Otherwise a descriptor opened on /a with the path b gives /a/b, and one opened on /
  // gives /b without a doubled slash.
  if (path[0] == '/' || dir == AT_FDCWD) return path;
  const std::string directory = PathOf(dir);
  if (directory.empty()) return path;
  return directory.back() == '/' ? directory + path : directory + "/" + path;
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
    case FileCall::Access:
      return "access";
    case FileCall::List:
      return "directory listing";
    case FileCall::Mkdir:
      return "mkdir";
    case FileCall::Chmod:
      return "chmod";
  }
  // Reached only by a value outside the enum, as every kind has its case.
  return "?";
}

int OpenFileCall(const char* path, int flags, mode_t mode) {
  if (Fails(FileCall::Open, path)) return -1;
  return Opened(::open(path, flags, mode), path);
}

ssize_t ReadCall(int fd, void* buffer, std::size_t size) {
  if (FailsOn(FileCall::Read, fd)) return -1;
  return ::read(fd, buffer, size);
}

ssize_t WriteCall(int fd, const void* buffer, std::size_t size) {
  if (FailsOn(FileCall::Write, fd)) return -1;
  return ::write(fd, buffer, size);
}

int FsyncCall(int fd) {
  if (FailsOn(FileCall::Fsync, fd)) return -1;
  // Comes after the fault check, so a skipped sync is still counted and traced and can still be
  // made to fail.
  if (Seam().syncs_skipped) return 0;
  return ::fsync(fd);
}

int CloseCall(int fd) {
  // Must come before the erase below, which forgets the path that the fault is matched against.
  const bool fails = FailsOn(FileCall::Close, fd);
  const int error = errno;
  Seam().descriptor_paths.erase(fd);
  // A failed close still frees the descriptor, as the system's does on Linux.
  if (fails) {
    ::close(fd);
    errno = error;
    return -1;
  }
  return ::close(fd);
}

int RenameCall(const char* from, const char* to) {
  // Matched and traced by the target's path alone; a fault that names only the source does not
  // meet this call.
  if (Fails(FileCall::Rename, to)) return -1;
  return ::rename(from, to);
}

int LinkCall(const char* from, const char* to) {
  if (Fails(FileCall::Rename, to)) return -1;
  return ::link(from, to);
}

int RenameNoReplaceCall(const char* from, const char* to) {
  if (Fails(FileCall::Rename, to)) return -1;
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  // Only these two errors lead to the fallback; any other, such as EEXIST for a taken name, goes
  // back to the caller.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without the flag: a hard link is just as exclusive.
  if (::link(from, to) != 0) return -1;
  ::unlink(from);
  return 0;
}

int RenameExchangeCall(const char* from, const char* to) {
  if (Fails(FileCall::Rename, to)) return -1;
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE);
}

int UnlinkCall(const char* path) {
  if (Fails(FileCall::Unlink, path)) return -1;
  return ::unlink(path);
}

int StatCall(const char* path, struct stat* info) {
  if (Fails(FileCall::Stat, path)) return -1;
  return ::stat(path, info);
}

int LstatCall(const char* path, struct stat* info) {
  if (Fails(FileCall::Stat, path)) return -1;
  return ::lstat(path, info);
}

int FstatCall(int fd, struct stat* info) {
  if (FailsOn(FileCall::Stat, fd)) return -1;
  return ::fstat(fd, info);
}

int AccessCall(const char* path, int mode) {
  if (Fails(FileCall::Access, path)) return -1;
  return ::access(path, mode);
}

ssize_t ReadLinkCall(const char* path, char* buffer, std::size_t size) {
  if (Fails(FileCall::Stat, path)) return -1;
  return ::readlink(path, buffer, size);
}

int MkdirCall(const char* path, mode_t mode) {
  if (Fails(FileCall::Mkdir, path)) return -1;
  return ::mkdir(path, mode);
}

int ChmodCall(const char* path, mode_t mode) {
  if (Fails(FileCall::Chmod, path)) return -1;
  return ::chmod(path, mode);
}

int FchmodCall(int fd, mode_t mode) {
  if (FailsOn(FileCall::Chmod, fd)) return -1;
  return ::fchmod(fd, mode);
}

DIR* OpenDirCall(const char* path) {
  if (Fails(FileCall::List, path)) return nullptr;
  DIR* dir = ::opendir(path);
  // Recorded under the stream's own descriptor, where ReadDirCall finds the path for each entry.
  if (dir != nullptr) Opened(::dirfd(dir), path);
  return dir;
}

int StatAtCall(int dir, const char* path, struct stat* info) {
  if (Fails(FileCall::Stat, PathFrom(dir, path))) return -1;
  return ::fstatat(dir, path, info, 0);
}

int LstatAtCall(int dir, const char* path, struct stat* info) {
  if (Fails(FileCall::Stat, PathFrom(dir, path))) return -1;
  return ::fstatat(dir, path, info, AT_SYMLINK_NOFOLLOW);
}

int AccessAtCall(int dir, const char* path, int mode) {
  if (Fails(FileCall::Access, PathFrom(dir, path))) return -1;
  return ::faccessat(dir, path, mode, 0);
}

bool ListDirectoryAtCall(int dir, const char* path,
                         const std::function<void(std::string_view name)>& each) {
  const std::string named = PathFrom(dir, path);
  if (Fails(FileCall::List, named)) return false;
  const int fd = ::openat(dir, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // The close may change errno, so the error that ended the listing is kept across it.
  const auto failed = [fd] {
    const int error = errno;
    ::close(fd);
    errno = error;
    return false;
  };
  // Read in blocks, without the C library's stream of entries and the buffer it allocates.
  alignas(dirent64) char block[16384];
  for (;;) {
    // Fills the block with as many whole entries as fit and returns their length in bytes, 0 at
    // the end.
    const ssize_t got = ::getdents64(fd, block, sizeof block);
    if (got < 0) return failed();
    if (got == 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(block + at);
      // With the opening and the end, a directory of 3 files counts 7 listing calls: 1, then 5
      // entries with the two dot names, then 1.
      if (Fails(FileCall::List, named)) return failed();
      // The name points into the block, which the next read overwrites, so a callback that keeps
      // it must copy it.
      each(entry->d_name);
      // Entries vary in length, so each one tells where the next begins.
      at += entry->d_reclen;
    }
  }
  if (Fails(FileCall::List, named)) return failed();  // the end, as ReadDirCall counts it
  ::close(fd);
  return true;
}

const dirent* ReadDirCall(DIR* dir) {
  if (FailsOn(FileCall::List, ::dirfd(dir))) return nullptr;
  // readdir leaves errno alone at the end of the directory, so only a zero set beforehand tells
  // the end from a failure.
  errno = 0;
  return ::readdir(dir);
}

void CloseDirCall(DIR* dir) {
  // The descriptor has to be asked for while the stream still exists, as closedir frees it.
  Seam().descriptor_paths.erase(::dirfd(dir));
  ::closedir(dir);
}

void SetFileCallFault(std::optional<FileCallFault> fault) {
  ProcessWide::FileCallSeam& seam = Seam();
  seam.fault = std::move(fault);
  seam.met = false;
  seam.made = {};
}

long FileCallsMade(FileCall call) {
  return Seam().made[static_cast<std::size_t>(call)];
}

bool FileCallFaultMet() {
  return Seam().met;
}

void SkipSyncs(bool skipped) {
  Seam().syncs_skipped = skipped;
}

void TraceFileCalls(bool on) {
  Seam().tracing = on;
  // Turning tracing off drops what was gathered, so the trace has to be taken first.
  if (!on) Seam().trace.clear();
}

void SetFileCallHook(FileCallHook hook) {
  Seam().before_call = std::move(hook);
}

std::vector<TracedFileCall> TakeFileCallTrace() {
  std::vector<TracedFileCall> trace;
  // Leaves an empty trace behind, so the next taking holds only later calls; tracing itself stays
  // as it was.
  trace.swap(Seam().trace);
  return trace;
}

}  // namespace iconbook
