#include "host/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <set>

#include "base/fatal.h"
#include "base/text.h"
#include "host/file_calls.h"
#include "host/process.h"
#include "host/write_all.h"

namespace iconbook {

namespace {

// The root already ends in the separator, so "/" and "etc" give "/etc" rather than "//etc".
std::string Joined(const std::string& directory, const std::string& name) {
  return directory == "/" ? "/" + name : directory + "/" + name;
}

// Opens, writes all of the bytes, forces them to the disk and closes; false with errno set.
bool WriteDurably(int fd, const std::string& bytes) {
  bool ok = WriteAll(fd, bytes) && FsyncCall(fd) == 0;
  const int error = errno;
  // CloseCall stands left of the && so that it runs even after a failed write or sync; the other
  // way round, each such failure would leak the descriptor.
  ok = CloseCall(fd) == 0 && ok;
  if (!ok && error != 0) errno = error;
  return ok;
}

}  // namespace

// The kind is checked as well as the permission, because a directory can pass X_OK too: there the
// bit means that it may be entered.
bool IsExecutableFile(const std::string& host_path) {
  struct stat info;
  return StatCall(host_path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         AccessCall(host_path.c_str(), X_OK) == 0;
}

std::vector<std::string> PathDirectories() {
  const char* path = std::getenv("PATH");
  const std::string directories = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  std::vector<std::string> list;
  for (std::size_t start = 0; start <= directories.size();) {
    std::size_t end = directories.find(':', start);
    if (end == std::string::npos) end = directories.size();
    list.push_back(directories.substr(start, end - start));
    start = end + 1;
  }
  return list;
}

std::string FindOnPath(const std::string& name, bool absolute_only) {
  for (const std::string& directory : PathDirectories()) {
    if (absolute_only && (directory.empty() || directory[0] != '/')) continue;
    const std::string file = (directory.empty() ? "." : directory) + "/" + name;
    if (IsExecutableFile(file)) return file;
  }
  return "";
}

bool IsDirectory(const std::string& host_path) {
  struct stat info;
  return StatCall(host_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CanEnterDirectory(const std::string& host_path) {
  return IsDirectory(host_path) && AccessCall(host_path.c_str(), X_OK) == 0;
}

bool IsRegularFile(const std::string& host_path) {
  struct stat info;
  return StatCall(host_path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> ReadHostFile(const std::string& host_path) {
  // The largest size a string can have serves as the limit, so in effect there is none.
  return ReadHostFile(host_path, std::string().max_size());
}

std::optional<std::string> ReadHostFile(const std::string& host_path, std::size_t limit) {
  // Non-blocking, so that a pipe in the file's place is never waited for.
  const int fd = OpenFileCall(host_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (FstatCall(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int error = errno;
    CloseCall(fd);
    errno = S_ISREG(info.st_mode) ? error : EINVAL;
    return std::nullopt;
  }
  // A file already known to be too large is turned away before any of it is read. The cast keeps
  // the comparison between unsigned values.
  if (static_cast<std::uint64_t>(info.st_size) > limit) {
    CloseCall(fd);
    errno = EFBIG;
    return std::nullopt;
  }
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ReadCall(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      CloseCall(fd);
      errno = error;
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    // The size looked up above may be out of date or, as under /proc, reported as 0, so the bytes
    // are counted as they arrive. With a limit of 10, ten bytes pass and an eleventh fails. At
    // most one buffer is held beyond the limit.
    if (bytes.size() > limit) {
      CloseCall(fd);
      errno = EFBIG;
      return std::nullopt;
    }
  }
  // Everything is read, so a failing close of a file only read loses nothing.
  CloseCall(fd);
  return bytes;
}

OwnFile ReadOwnFile(const std::string& host_path, std::size_t limit, OwnReading reading) {
  OwnFile file;
  const int fd =
      OpenFileCall(host_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
  if (fd < 0) {
    file.missing = errno == ENOENT;
    file.refused = errno == ELOOP;
    file.why = errno == ELOOP ? "it is a symbolic link" : SystemReason(errno);
    return file;
  }
  struct stat info {};
  const bool looked_failed = FstatCall(fd, &info) != 0;
  if (looked_failed)
    file.why = SystemReason(errno);
  else if (!S_ISREG(info.st_mode))
    file.why = "it is not a regular file";
  else if (info.st_uid != ::geteuid())
    file.why = "it belongs to another user";
  else if (reading.instructions && (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    file.why = "other users can write it";
  else if (!reading.start_only && static_cast<std::uint64_t>(info.st_size) > limit)
    file.why = "it is larger than " + std::to_string(limit) + " bytes";
  // Anything but a failing look is what the file is.
  file.refused = !file.why.empty() && !looked_failed;
  if (!file.why.empty()) {
    CloseCall(fd);
    return file;
  }
  // Room for the file as it is and a byte more, to see it grow: a limit of megabytes costs
  // nothing for a file of a few bytes.
  // With a byte more, to see it grow; only its start when that is all that is asked for.
  const std::size_t most = reading.start_only ? limit : limit + 1;
  std::string bytes(std::min(static_cast<std::size_t>(info.st_size) + 1, most), '\0');
  std::size_t got = 0;
  while (got < most) {
    if (got == bytes.size()) bytes.resize(std::min(most, 2 * bytes.size() + 1));
    const ssize_t n = ReadCall(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      file.why = SystemReason(errno);
      CloseCall(fd);
      return file;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  CloseCall(fd);
  // Grown meanwhile past the limit: no more is read than the limit allows.
  if (!reading.start_only && got > limit) {
    file.refused = true;
    file.why = "it is larger than " + std::to_string(limit) + " bytes";
    return file;
  }
  bytes.resize(got);
  file.bytes = std::move(bytes);
  return file;
}

std::string WhyDeskIsOpenToOthers(const std::string& host_directory) {
  struct stat info {};
  if (StatCall(host_directory.c_str(), &info) != 0) return "";
  // Either write bit is enough: mode 0775 is reported for its group bit, 0755 is not.
  const bool others_write = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  // Root is accepted as an owner beside this user, since it can write to the directory whatever
  // the mode says.
  const bool others_own = info.st_uid != ::geteuid() && info.st_uid != 0;
  if (!others_write && !others_own) return "";
  return "the desk " + host_directory +
         " can be written by other users, who could then run programs as you: chmod go-w " +
         host_directory + (others_own ? " (and make it your own)" : "");
}

namespace {

// A scratch file of our own beside the target, created exclusively (so no other file is ever
// touched) under a name made from the target's: its path and descriptor, or nullopt with
// errno set.
struct Scratch {
  std::string path;
  int fd = -1;
};
std::optional<Scratch> OpenScratchBeside(const std::string& host_path) {
  const std::string directory = DirectoryOf(host_path);
  const std::string base = host_path.substr(host_path.rfind('/') + 1);
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string scratch =
        Joined(directory, "." + base + ".new-" + std::to_string(random() % 1000000));
    const int fd =
        OpenFileCall(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return Scratch{std::move(scratch), fd};
    if (errno != EEXIST) return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
}

// Removes a scratch file that will not be used, keeping the errno of what failed.
bool DropScratch(const Scratch& scratch) {
  const int error = errno;
  UnlinkCall(scratch.path.c_str());
  errno = error;
  return false;
}

// The bytes in a scratch file beside the target, on the disk, then under the target's name;
// replacing it or not.
bool WriteBeside(const std::string& host_path, const std::string& bytes, bool replace,
                 DirectorySync sync) {
  const std::optional<Scratch> scratch = OpenScratchBeside(host_path);
  if (!scratch) return false;
  const char* from = scratch->path.c_str();
  if (!WriteDurably(scratch->fd, bytes) ||
      (replace ? RenameCall(from, host_path.c_str())
               : RenameNoReplaceCall(from, host_path.c_str())) != 0)
    return DropScratch(*scratch);
  if (sync == DirectorySync::Now) SyncDirectory(DirectoryOf(host_path));
  return true;
}

}  // namespace

bool WriteWholeFile(const std::string& host_path, const std::string& bytes, DirectorySync sync) {
  return WriteBeside(host_path, bytes, true, sync);
}

bool WriteWholeFileTwice(const std::string& host_path, const std::string& second_path,
                         const std::string& bytes, DirectorySync sync) {
  // Named for the second file, whose bytes it is first.
  const std::optional<Scratch> scratch = OpenScratchBeside(second_path);
  if (!scratch) return false;
  if (!WriteDurably(scratch->fd, bytes)) return DropScratch(*scratch);
  if (UnlinkCall(second_path.c_str()) != 0 && errno != ENOENT) return DropScratch(*scratch);
  if (LinkCall(scratch->path.c_str(), second_path.c_str()) != 0) {
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != ENOSYS)
      return DropScratch(*scratch);
    if (!WriteBeside(second_path, bytes, true, DirectorySync::WithTheNext))
      return DropScratch(*scratch);
  }
  if (RenameCall(scratch->path.c_str(), host_path.c_str()) != 0) return DropScratch(*scratch);
  if (sync == DirectorySync::Now) SyncDirectory(DirectoryOf(second_path));
  return true;
}

bool WriteNewFile(const std::string& host_path, const std::string& bytes) {
  return WriteBeside(host_path, bytes, false, DirectorySync::Now);
}

bool AppendToFile(const std::string& host_path, const std::string& bytes) {
  // The bytes go straight into the file, without a scratch copy, so a write that fails part way
  // may leave some of them at its end.
  const int fd = OpenFileCall(
      host_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) return false;
  // Only to a plain file of this user's own, never through a second name into another file.
  struct stat info {};
  // Asking for exactly one link also turns away a file whose name was removed since the open (a
  // count of 0), where the appended bytes would vanish with the descriptor.
  if (FstatCall(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
      info.st_nlink != 1) {
    CloseCall(fd);
    errno = EPERM;
    return false;
  }
  return WriteDurably(fd, bytes);
}

void RemoveFile(const std::string& host_path) {
  UnlinkCall(host_path.c_str());
}

// Works on the text alone and looks at nothing on the disk: "/a/b" gives "/a", "/a" gives "/", "a"
// gives ".". A trailing slash counts as a separator, so "/a/b/" gives "/a/b".
std::string DirectoryOf(const std::string& host_path) {
  const auto slash = host_path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host_path.substr(0, slash);
}

void SyncDirectory(const std::string& host_directory) {
  // A directory cannot be opened for writing; a read-only descriptor is enough to sync it.
  const int fd = OpenFileCall(host_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A directory that cannot be synced loses nothing: the rename itself has happened.
  if (fd < 0) return;
  FsyncCall(fd);
  CloseCall(fd);
}

std::optional<std::vector<HostEntry>> ListHostDirectory(const std::string& host_path, bool kinds) {
  DIR* dir = OpenDirCall(host_path.c_str());
  if (dir == nullptr) return std::nullopt;
  std::vector<HostEntry> entries;
  for (;;) {
    const dirent* entry = ReadDirCall(dir);
    // Null stands both for the end of the directory and for a failed read; errno tells them apart,
    // 0 being the end. It is copied before the close, which may change it.
    if (entry == nullptr) {
      const int error = errno;
      CloseDirCall(dir);
      if (error == 0) break;
      errno = error;
      return std::nullopt;
    }
    const std::string name = entry->d_name;
    if (name != "." && name != "..") entries.push_back({name});
  }
  // Looked at once the directory is closed, so that nothing is left open on the way.
  if (kinds)
    for (HostEntry& entry : entries) {
      const std::string path = Joined(host_path, entry.name);
      // Gone meanwhile, or a link to nothing, is neither kind; a look that fails otherwise
      // fails the listing, so a faulty disk never passes for a missing file.
      const auto gone = [] { return errno == ENOENT || errno == ENOTDIR || errno == ELOOP; };
      struct stat info;
      if (LstatCall(path.c_str(), &info) != 0) {
        if (gone()) continue;
        return std::nullopt;
      }
      entry.link = S_ISLNK(info.st_mode);
      // The first look is at the name itself, this one at what it leads to. A link to a directory
      // ends with link and directory both set, a dangling link with link alone.
      if (StatCall(path.c_str(), &info) != 0) {
        if (gone()) continue;
        return std::nullopt;
      }
      entry.directory = S_ISDIR(info.st_mode);
      entry.regular = S_ISREG(info.st_mode);
    }
  return entries;
}

std::string MakeDirectories(const std::string& host_path, mode_t mode) {
  if (IsDirectory(host_path)) return "";
  const std::string parent = DirectoryOf(host_path);
  // Parents are made from the top down: for "/a/b/c" with only "/a" there, the call for "/a/b"
  // makes that first, then "c" follows. Each parent is a shorter path, and "." and "/" end the
  // descent. Parents get the default mode, not the one passed in.
  if (parent != host_path && parent != "." && parent != "/") {
    const std::string why = MakeDirectories(parent);
    if (!why.empty()) return why;
  }
  // EEXIST is let through because another process may have made the directory since the check
  // above; the look that follows decides whether the name is a directory or something else.
  if (MkdirCall(host_path.c_str(), mode) != 0 && errno != EEXIST) return SystemReason(errno);
  return IsDirectory(host_path) ? "" : "a file of that name is in the way";
}

CopyFailure CopyMissingFiles(const std::string& from, const std::string& to,
                             const std::vector<std::string>& last, const AdaptCopy& adapt) {
  // Kinds are looked up only on this side, where regular files must be picked out; in the target
  // any entry, even a directory, takes its name.
  const auto entries = ListHostDirectory(from, true);
  if (!entries) return {from, SystemReason(errno), false};
  const auto present = ListHostDirectory(to);
  if (!present) return {to, SystemReason(errno), true};
  // Whatever the case of a name there, it is not given a second spelling.
  std::set<std::string> taken;
  for (const HostEntry& entry : *present) taken.insert(ToLower(entry.name));
  std::vector<std::string> first_names, last_names;
  for (const HostEntry& entry : *entries) {
    if (!entry.regular) continue;
    const bool later = std::find(last.begin(), last.end(), entry.name) != last.end();
    (later ? last_names : first_names).push_back(entry.name);
  }
  // The ones named last, in the order named.
  std::sort(last_names.begin(), last_names.end(), [&last](const auto& a, const auto& b) {
    // Compares positions in last, not spellings: with last holding "b" then "a", b is copied
    // before a. The other names keep the order of the listing.
    return std::find(last.begin(), last.end(), a) < std::find(last.begin(), last.end(), b);
  });
  first_names.insert(first_names.end(), last_names.begin(), last_names.end());
  for (const std::string& name : first_names) {
    // The insert both tests and records the name, so two spellings within the source count too: of
    // "Read.me" and "READ.ME" only the first reached is copied.
    if (!taken.insert(ToLower(name)).second) continue;
    auto bytes = ReadHostFile(Joined(from, name));
    if (!bytes) return {Joined(from, name), SystemReason(errno), false};
    if (adapt) bytes = adapt(name, std::move(*bytes));
    // Whole or not at all, and never over a file that appeared meanwhile.
    if (!WriteNewFile(Joined(to, name), *bytes) && errno != EEXIST)
      return {Joined(to, name), SystemReason(errno), true};
  }
  return {};
}

std::string ExecutableDirectory() {
  char self[4096];
  const ssize_t n = ReadLinkCall("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return ".";
  // readlink adds no terminating zero, so the string is built from the count it returned.
  return DirectoryOf(std::string(self, static_cast<std::size_t>(n)));
}

namespace {

// The working directory, or nullopt with errno set.
std::optional<std::string> NamedWorkingDirectory() {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data());
}

}  // namespace

std::string WorkingDirectory() {
  const std::optional<std::string> here = NamedWorkingDirectory();
  if (!here) Fatal(std::string("cannot find the current directory: ") + std::strerror(errno));
  return *here;
}

bool EnterDirectory(const std::string& host_path) {
  return !host_path.empty() && ::chdir(host_path.c_str()) == 0;
}

std::string AbsolutePath(const std::string& host_path) {
  if (!host_path.empty() && host_path[0] == '/') return host_path;
  const std::optional<std::string> named = NamedWorkingDirectory();
  if (!named) return host_path;
  const std::string& here = *named;
  if (host_path.empty() || host_path == ".") return here;
  return Joined(here, host_path.rfind("./", 0) == 0 ? host_path.substr(2) : host_path);
}

std::string DefaultDeskDirectory() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An empty XDG_DATA_HOME counts as unset. Without HOME the result is relative to the current
  // directory: "./.local/share/iconbook".
  const std::string base =
      data != nullptr && *data != '\0' ? data : std::string(home ? home : ".") + "/.local/share";
  return base + "/iconbook";
}

}  // namespace iconbook
