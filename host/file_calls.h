#pragma once
// The one seam every file call of the launcher goes through: every open, read, write, fsync,
// rename, close, unlink, stat, listing, mkdir and chmod of the floors, whoever makes it (the
// channels, the commands, the book, the pictures, the runner, the import, the sample desk).
// They behave as the system calls they wrap (a result and errno). Being one place, a test can
// make any single one of them fail as a faulty disk would, and see them in the order made; a
// raw file call anywhere else fails the build's check (tests/raw_file_calls.sh).

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace iconbook {

enum class FileCall {
  Open,
  Read,
  Write,
  Fsync,
  Rename,
  Close,
  Unlink,
  Stat,
  Access,
  List,
  Mkdir,
  Chmod,
};
inline constexpr FileCall kEveryFileCall[] = {
    FileCall::Open,   FileCall::Read,  FileCall::Write,  FileCall::Fsync,
    FileCall::Rename, FileCall::Close, FileCall::Unlink, FileCall::Stat,
    FileCall::Access, FileCall::List,  FileCall::Mkdir,  FileCall::Chmod,
};
const char* FileCallName(FileCall call);

int OpenFileCall(const char* path, int flags, mode_t mode = 0);
ssize_t ReadCall(int fd, void* buffer, std::size_t size);
ssize_t WriteCall(int fd, const void* buffer, std::size_t size);
int FsyncCall(int fd);
int CloseCall(int fd);
int RenameCall(const char* from, const char* to);
// Like RenameCall, but fails with EEXIST when `to` already exists, in one step.
int RenameNoReplaceCall(const char* from, const char* to);
// A second name for a file, failing with EEXIST when `to` has one; counted as a rename.
int LinkCall(const char* from, const char* to);
// Swaps the two names in one step, both of which must exist; fails with EINVAL (or ENOSYS)
// where the file system cannot. Counted as a rename of `to`.
int RenameExchangeCall(const char* from, const char* to);
int UnlinkCall(const char* path);
int StatCall(const char* path, struct stat* info);   // follows a symbolic link
int LstatCall(const char* path, struct stat* info);  // does not
int FstatCall(int fd, struct stat* info);
int AccessCall(const char* path, int mode);
ssize_t ReadLinkCall(const char* path, char* buffer, std::size_t size);  // counted as a stat
int MkdirCall(const char* path, mode_t mode);
int ChmodCall(const char* path, mode_t mode);
int FchmodCall(int fd, mode_t mode);  // counted as a chmod
// A listing: opening the directory and each entry read count as listing calls. ReadDirCall
// returns nullptr at the end with errno 0, or on a failure with errno set.
DIR* OpenDirCall(const char* path);
const dirent* ReadDirCall(DIR* dir);
void CloseDirCall(DIR* dir);

// The same look-ups from a directory without entering it: `dir` is a descriptor of the directory
// (opened with O_PATH | O_DIRECTORY, or AT_FDCWD for the current one) and a relative path is
// taken from it, as if it were the current directory; an absolute path is used as it stands.
// Each counts as its kind above, on the directory's path joined with `path`.
int StatAtCall(int dir, const char* path, struct stat* info);   // follows a symbolic link
int LstatAtCall(int dir, const char* path, struct stat* info);  // does not
int AccessAtCall(int dir, const char* path, int mode);
// The names of a directory's entries, "." and ".." among them, each given to `each` as it is
// read; false, with errno set, when the directory cannot be opened or read (the names given
// so far are not all of them). Counts as a listing does: the opening, each entry and the end.
bool ListDirectoryAtCall(int dir, const char* path,
                         const std::function<void(std::string_view name)>& each);

// The test seam: from now on, the nth call (from 1) of the kind fails with the error, or every
// call of the kind when nth is kEveryCall; the calls of every kind are counted from zero. With a
// path, only calls on a path holding it are counted and failed (for a read, write, fsync, close
// or fstat: the path the descriptor was opened with). Cleared by nullopt.
struct FileCallFault {
  FileCallFault() = default;
  FileCallFault(FileCall fault_call, long fault_nth, int fault_error, std::string on_path = "")
      : call(fault_call), nth(fault_nth), error(fault_error), path(std::move(on_path)) {}
  static constexpr long kEveryCall = -1;
  FileCall call = FileCall::Open;
  long nth = 0;
  int error = 0;
  std::string path;
};
void SetFileCallFault(std::optional<FileCallFault> fault);
// The calls of the kind made (on the fault's path, when it names one) since the last
// SetFileCallFault.
long FileCallsMade(FileCall call);
// Whether the fault set has been met.
bool FileCallFaultMet();

// The calls made, in order, while tracing: each with the path it named, or that its
// descriptor was opened with.
struct TracedFileCall {
  FileCall call;
  std::string path;
};
void TraceFileCalls(bool on);
// The test seam for a disk that another writer changes meanwhile (a sync tool renaming a file
// into place): the hook runs before every call, with its kind and path, until cleared by an
// empty one. What the hook does to the disk itself does not pass through the seam.
using FileCallHook = std::function<void(FileCall call, const std::string& path)>;
void SetFileCallHook(FileCallHook hook);
// For the fuzz targets, which write thousands of books a second to scratch directories: the
// forcing of files to the disk is skipped (the call succeeds at once).
void SkipSyncs(bool skipped);
std::vector<TracedFileCall> TakeFileCallTrace();

}  // namespace iconbook
