#include "machine/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>

#include "base/fatal.h"
#include "host/file_calls.h"
#include "host/host_files.h"
#include "host/trusted_files.h"
#include "host/write_all.h"
#include "machine/channels.h"
#include "machine/dos_path.h"

namespace iconbook {

namespace {

// Whether every link on the way from the name to its real file, and the real file itself when
// there is one, belongs to this user: only then is the book written through a link, so that no
// one else's link can send the launcher's writes into a file of their choosing.
bool OwnLinksAndFile(const std::string& path) {
  std::string at = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info;
    if (LstatCall(at.c_str(), &info) != 0) return true;  // a link to nothing: a new file of ours
    if (info.st_uid != ::geteuid()) return false;
    if (!S_ISLNK(info.st_mode)) return true;
    char target[4096];
    const ssize_t n = ReadLinkCall(at.c_str(), target, sizeof target);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target) return false;
    const std::string next(target, static_cast<std::size_t>(n));
    at = next[0] == '/' ? next : DirectoryOf(at) + "/" + next;
  }
  return false;
}

bool SameDirectory(const std::string& a, const std::string& b) {
  struct stat first, second;
  return StatCall(DirectoryOf(a).c_str(), &first) == 0 &&
         StatCall(DirectoryOf(b).c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

bool ReadOnly(const std::string& path, const struct stat& info) {
  return (info.st_mode & 0222) == 0 || AccessCall(path.c_str(), W_OK) != 0;
}

// A copy of the bytes beside the real file, on its own disk, under a new name of our own
// (created exclusively, so that no file there is ever written over).
std::string CopyBeside(const std::string& real, const std::string& bytes, mode_t mode,
                       const std::string& what) {
  std::random_device random;
  const std::string name = real.substr(real.rfind('/') + 1);
  for (int attempt = 0;; ++attempt) {
    const std::string copy =
        DirectoryOf(real) + "/." + name + ".new-" + std::to_string(random() % 1000000);
    const int fd =
        OpenFileCall(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST && attempt < 100) continue;
    if (fd < 0) Fatal(what + std::strerror(errno));
    const bool written = WriteAll(fd, bytes) && FchmodCall(fd, mode) == 0 && FsyncCall(fd) == 0;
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

// Puts `from` in place of `to`, beside it; with an expected identity only over that version of
// `to`. False when `to` was another writer's file, which then stays, `from` gone. A failure
// ends the run with a report, `from` removed first when `remove_on_failure` asks for it and it
// still holds our own bytes.
bool PutInPlace(const std::string& from, const std::string& to,
                const std::optional<FileIdentity>& expected, const std::string& what,
                bool remove_on_failure) {
  const auto fail = [&](int error) {
    if (remove_on_failure) UnlinkCall(from.c_str());
    Fatal(what + (error == ENOENT ? std::string("no such file") : std::strerror(error)));
  };
  if (!expected) {
    if (RenameCall(from.c_str(), to.c_str()) != 0) fail(errno);
    return true;
  }
  if (RenameExchangeCall(from.c_str(), to.c_str()) != 0) {
    const int error = errno;
    if (error == ENOENT && IsRegularFile(from)) {
      // The target went meanwhile: nothing anyone wrote is in the way, unless it comes back now.
      if (RenameNoReplaceCall(from.c_str(), to.c_str()) == 0) return true;
      if (errno != EEXIST) fail(errno);
      UnlinkCall(from.c_str());
      return false;
    }
    if (error != EINVAL && error != ENOSYS) fail(error);
    // A file system that cannot swap two names: the look comes just before the rename.
    if (IdentityOfHostFile(to) != expected) {
      UnlinkCall(from.c_str());
      return false;
    }
    if (RenameCall(from.c_str(), to.c_str()) != 0) fail(errno);
    return true;
  }
  struct stat out {};
  if (LstatCall(from.c_str(), &out) == 0 && IdentityOf(out) == *expected) {
    UnlinkCall(from.c_str());
    return true;
  }
  // Another writer's file took the target's name after the scratch file was made: it goes back.
  // Should that fail, it is kept under the scratch file's name, which the report gives.
  if (RenameExchangeCall(from.c_str(), to.c_str()) != 0)
    Fatal(what +
          "another program replaced it meanwhile, and its file could not be put back from '" +
          from + "': " + std::strerror(errno));
  UnlinkCall(from.c_str());
  return false;
}

}  // namespace

bool IsReadOnlyFile(const std::string& file_name) {
  const std::optional<std::string> host = HostPath(file_name);
  if (!host) return false;
  const std::string real = FinalFileOf(*host);
  struct stat info {};
  return StatCall(real.c_str(), &info) == 0 && ReadOnly(real, info);
}

ReplaceOutcome ReplaceWithScratch(const std::string& scratch, const std::string& target) {
  return ReplaceWithScratch(scratch, target, std::nullopt);
}

ReplaceOutcome ReplaceWithScratch(const std::string& scratch, const std::string& target,
                                  const std::optional<FileIdentity>& expected) {
  const std::string what = "cannot rename '" + scratch + "' to '" + target + "': ";
  const std::optional<std::string> host_scratch = HostPath(scratch);
  const std::optional<std::string> host_target = HostPath(target);
  if (!host_scratch || !host_target) Fatal(what + "no such drive");
  const std::string real = FinalFileOf(*host_target);
  if (real != *host_target && !OwnLinksAndFile(*host_target)) {
    UnlinkCall(host_scratch->c_str());
    Fatal(what + "it is a link that is not yours, or leads to a file that is not");
  }

  struct stat info {};
  const bool exists = StatCall(real.c_str(), &info) == 0;
  if (exists && ReadOnly(real, info)) {
    UnlinkCall(host_scratch->c_str());
    return ReplaceOutcome::ReadOnly;
  }
  const mode_t mode = exists ? (info.st_mode & 07777) : 0644;

  if (SameDirectory(*host_scratch, real)) {
    // A target that keeps its permissions is what matters; a scratch file that cannot take
    // them still holds the right bytes.
    if (exists) ChmodCall(host_scratch->c_str(), mode);
    if (!PutInPlace(*host_scratch, real, expected, what, false))
      return ReplaceOutcome::ChangedMeanwhile;
  } else {
    // The real file lives elsewhere, perhaps on another disk: a copy is made beside it and
    // renamed over it there.
    const std::string bytes = ReadWholeFile(scratch);
    const std::string copy = CopyBeside(real, bytes, mode, what);
    const bool put = PutInPlace(copy, real, expected, what, true);
    UnlinkCall(host_scratch->c_str());
    if (!put) return ReplaceOutcome::ChangedMeanwhile;
  }
  SyncDirectory(DirectoryOf(real));
  return ReplaceOutcome::Replaced;
}

}  // namespace iconbook
