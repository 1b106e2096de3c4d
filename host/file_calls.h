#pragma once
// The file system calls the launcher's files go through: every open, read, write, fsync,
// rename, close, unlink, stat and directory listing of the channels, the commands, the name
// look-ups and the pictures. They behave as the system calls they wrap (a result and errno);
// one place, so that a test can make any single one of them fail as a faulty disk would.

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <optional>

namespace iconbook {

enum class FileCall { Open, Read, Write, Fsync, Rename, Close, Unlink, Stat, List };
inline constexpr FileCall kEveryFileCall[] = {FileCall::Open,   FileCall::Read,   FileCall::Write,
                                              FileCall::Fsync,  FileCall::Rename, FileCall::Close,
                                              FileCall::Unlink, FileCall::Stat,   FileCall::List};
const char* FileCallName(FileCall call);

int OpenFileCall(const char* path, int flags, mode_t mode = 0);
ssize_t ReadCall(int fd, void* buffer, std::size_t size);
ssize_t WriteCall(int fd, const void* buffer, std::size_t size);
int FsyncCall(int fd);
int CloseCall(int fd);
int RenameCall(const char* from, const char* to);
// Like RenameCall, but fails with EEXIST when `to` already exists, in one step.
int RenameNoReplaceCall(const char* from, const char* to);
int UnlinkCall(const char* path);
int StatCall(const char* path, struct stat* info);   // follows a symbolic link
int LstatCall(const char* path, struct stat* info);  // does not
int FstatCall(int fd, struct stat* info);
int AccessCall(const char* path, int mode);  // counted as a stat
// A listing: opening the directory and each entry read count as listing calls. ReadDirCall
// returns nullptr at the end with errno 0, or on a failure with errno set.
DIR* OpenDirCall(const char* path);
const dirent* ReadDirCall(DIR* dir);
void CloseDirCall(DIR* dir);

// The test seam: from now on, the nth call (from 1) of the kind fails with the error; the
// calls of every kind are counted from zero. Cleared by nullopt and by the platform reset.
struct FileCallFault {
  FileCall call = FileCall::Open;
  long nth = 0;
  int error = 0;
};
void SetFileCallFault(std::optional<FileCallFault> fault);
// The calls of the kind made since the last SetFileCallFault.
long FileCallsMade(FileCall call);
// Whether the fault set has been met.
bool FileCallFaultMet();

}  // namespace iconbook
