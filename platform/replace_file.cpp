#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

#include "base/fatal.h"
#include "host/file_calls.h"
#include "platform/channels.h"
#include "platform/dos_path.h"

namespace iconbook {

namespace fs = std::filesystem;

namespace {

// The file a name stands for: a symbolic link's final target, else the name itself.
fs::path RealFile(const fs::path& path) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
  const fs::path real = fs::weakly_canonical(path, error);
  return error ? path : real;
}

fs::path DirectoryOf(const fs::path& path) {
  const fs::path parent = path.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

bool SameDirectory(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(DirectoryOf(a), DirectoryOf(b), error) && !error;
}

bool ReadOnly(const fs::path& path, const struct stat& info) {
  return (info.st_mode & 0222) == 0 || AccessCall(path.c_str(), W_OK) != 0;
}

// Writes all of the bytes; false with errno set on a failure.
bool WriteAllBytes(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = WriteCall(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A copy of the bytes beside the real file, on its own disk, under a new name of our own
// (created exclusively, so that no file there is ever written over).
fs::path CopyBeside(const fs::path& real, const std::string& bytes, mode_t mode,
                    const std::string& what) {
  std::random_device random;
  for (int attempt = 0;; ++attempt) {
    const fs::path copy = DirectoryOf(real) / ("." + real.filename().string() + ".new-" +
                                               std::to_string(random() % 1000000));
    const int fd =
        OpenFileCall(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST && attempt < 100) continue;
    if (fd < 0) Fatal(what + std::strerror(errno));
    const bool written = WriteAllBytes(fd, bytes) && ::fchmod(fd, mode) == 0 && FsyncCall(fd) == 0;
    const int error = errno;
    const bool closed = CloseCall(fd) == 0;
    if (!written || !closed) {
      const int why = written ? errno : error;
      UnlinkCall(copy.c_str());
      Fatal(what + std::strerror(why));
    }
    return copy;
  }
}

}  // namespace

bool IsReadOnlyFile(const std::string& file_name) {
  const std::optional<std::string> host = HostPath(file_name);
  if (!host) return false;
  const fs::path real = RealFile(*host);
  struct stat info {};
  return StatCall(real.c_str(), &info) == 0 && ReadOnly(real, info);
}

void SyncDirectory(const std::string& host_directory) {
  const int fd = OpenFileCall(host_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A directory that cannot be synced loses nothing: the rename itself has happened.
  if (fd < 0) return;
  FsyncCall(fd);
  CloseCall(fd);
}

ReplaceOutcome ReplaceWithScratch(const std::string& scratch, const std::string& target) {
  const std::string what = "cannot rename '" + scratch + "' to '" + target + "': ";
  const std::optional<std::string> host_scratch = HostPath(scratch);
  const std::optional<std::string> host_target = HostPath(target);
  if (!host_scratch || !host_target) Fatal(what + "no such drive");
  const fs::path real = RealFile(*host_target);

  struct stat info {};
  const bool exists = StatCall(real.c_str(), &info) == 0;
  if (exists && ReadOnly(real, info)) {
    UnlinkCall(host_scratch->c_str());
    return ReplaceOutcome::ReadOnly;
  }
  const mode_t mode = exists ? (info.st_mode & 07777) : 0644;

  if (SameDirectory(*host_scratch, real)) {
    if (exists) ::chmod(host_scratch->c_str(), mode);
    if (RenameCall(host_scratch->c_str(), real.c_str()) != 0)
      Fatal(what + (errno == ENOENT ? std::string("no such file") : std::strerror(errno)));
  } else {
    // The real file lives elsewhere, perhaps on another disk: a copy is made beside it and
    // renamed over it there.
    const std::string bytes = ReadWholeFile(scratch);
    const fs::path copy = CopyBeside(real, bytes, mode, what);
    if (RenameCall(copy.c_str(), real.c_str()) != 0) {
      const int error = errno;
      UnlinkCall(copy.c_str());
      Fatal(what + std::strerror(error));
    }
    UnlinkCall(host_scratch->c_str());
  }
  SyncDirectory(DirectoryOf(real).string());
  return ReplaceOutcome::Replaced;
}

}  // namespace iconbook
