#pragma once
// Files and directories of the host by their host paths, for what works beside the DOS view:
// the relaunch cycle, the sample desk, the desktop's entries and icons, the user's directories.
// Every call goes through the file-call seam (host/file_calls.h).

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace iconbook {

// Whether the path names a regular file this user may run.
bool IsExecutableFile(const std::string& host_path);
// The directories of PATH in order, an empty entry kept (it is the current directory); the
// usual ones when PATH is not set.
std::vector<std::string> PathDirectories();
// The first file of that name this user may run in the directories of PATH, as the shell
// finds a command ("" when there is none): an empty entry is the current directory, unless
// `absolute_only`, which passes over every entry that is not an absolute path.
std::string FindOnPath(const std::string& name, bool absolute_only = false);
bool IsDirectory(const std::string& host_path);
// Whether it is a directory this user may enter and look up names in.
bool CanEnterDirectory(const std::string& host_path);
// Whether the path names a regular file (a link is followed).
bool IsRegularFile(const std::string& host_path);

// The whole file's bytes; nullopt, with errno set, when it cannot be opened or read.
std::optional<std::string> ReadHostFile(const std::string& host_path);
// As ReadHostFile, but a file of more than `limit` bytes is not read (errno EFBIG).
std::optional<std::string> ReadHostFile(const std::string& host_path, std::size_t limit);
// A file of the launcher's own that someone else may have put in its place (execute.bat, the
// notices, the page number): its bytes only when it is a regular file (not a link, a pipe or a
// device) owned by this user and at most `limit` bytes long. Otherwise `why` says what it is;
// `missing` is true when nothing has the name.
struct OwnFile {
  std::optional<std::string> bytes;
  std::string why;
  bool missing = false;
  // Not read for what the file is (a link, not a plain file, another's, too large), rather
  // than because reading failed.
  bool refused = false;
};
// How a file of the launcher's own is read: with `start_only`, a larger file is not refused
// but its first `limit` bytes are read; with `instructions` (a file whose lines run or are
// written into the book), one that other users may write is refused too.
struct OwnReading {
  bool start_only = false;
  bool instructions = false;
};
OwnFile ReadOwnFile(const std::string& host_path, std::size_t limit, OwnReading reading = {});
// Why a desk directory cannot be trusted with the programs it starts ("" when it can): anyone
// who may write it can put a program there that runs as this user.
std::string WhyDeskIsOpenToOthers(const std::string& host_directory);

// When a new name reaches the disk: at once, or with the directory's next sync, when the
// caller renames another file into the same directory straight after and syncs it then (the
// undo journal, written just before the book): one sync of the directory instead of three.
enum class DirectorySync { Now, WithTheNext };
// Replaces (or creates) the file with the bytes so that it is never seen half written: they go
// to a new file beside it, forced to the disk, which then takes its name in one step, and the
// directory is synced. False, with errno set and the file as it was, on any failure.
bool WriteWholeFile(const std::string& host_path, const std::string& bytes,
                    DirectorySync sync = DirectorySync::Now);
// As WriteWholeFile, for two names of the same bytes at the price of one file forced to the
// disk: it is given `second_path` too (replacing what had that name), then takes `host_path`'s.
// A file system without hard links gets a second file instead. False, with errno set, on any
// failure: `host_path` is then as it was, and `second_path` may be gone.
bool WriteWholeFileTwice(const std::string& host_path, const std::string& second_path,
                         const std::string& bytes, DirectorySync sync);
// As WriteWholeFile, but only while nothing has the name: a file there, even one that appeared
// meanwhile, is never replaced (false, errno EEXIST).
bool WriteNewFile(const std::string& host_path, const std::string& bytes);
// Adds the bytes at the file's end (creating it), forced to the disk; false on any failure, and
// for a link or a file that is not this user's own (errno EPERM).
bool AppendToFile(const std::string& host_path, const std::string& bytes);
// Removes a file; a missing one is fine.
void RemoveFile(const std::string& host_path);
// Forces a directory's entries (a rename, a new name) to the disk.
void SyncDirectory(const std::string& host_directory);
// The directory a path names a file in: "." for a bare name, "/" for a file of the root.
std::string DirectoryOf(const std::string& host_path);

struct HostEntry {
  std::string name;
  bool directory = false;  // a link to a directory counts as one
  bool regular = false;    // a regular file, or a link to one
  bool link = false;       // a symbolic link
};
// The entries of a directory but "." and ".."; nullopt, with errno set, when it cannot be
// listed. With `kinds`, each entry's kind is looked up too, and a look-up that fails for another
// reason than "not there" fails the listing.
std::optional<std::vector<HostEntry>> ListHostDirectory(const std::string& host_path,
                                                        bool kinds = false);

// Creates the directory (and its parents) when missing, itself with the mode; returns why that
// failed, "" when the directory is there.
std::string MakeDirectories(const std::string& host_path, mode_t mode = 0777);
// Copies every file of `from` that `to` lacks in any case of its name, so that no second
// spelling of a user's file appears; never overwrites. The names given in `last` are copied
// after all others, so a copy that stops short leaves them out. With `adapt`, each file's bytes
// are what it makes of them (name, bytes). Stops at the first file that cannot be copied and
// says which and why (no reason when every file was copied).
using AdaptCopy = std::function<std::string(const std::string& name, std::string bytes)>;
struct CopyFailure {
  std::string file;    // the host path that could not be read or written
  std::string reason;  // "" when nothing failed
  bool writing = false;
};
CopyFailure CopyMissingFiles(const std::string& from, const std::string& to,
                             const std::vector<std::string>& last = {},
                             const AdaptCopy& adapt = {});

// The directory holding the running program.
std::string ExecutableDirectory();
// An absolute form of a host path, taken against the current directory.
std::string AbsolutePath(const std::string& host_path);
// The process's working directory, the desk once a start has entered it; a directory that
// cannot be named ends the run with a report.
std::string WorkingDirectory();
// Makes the host directory the process's working directory: only the start of a run (the
// desk) does; a program the cycle runs enters its own directory (host/process.h).
bool EnterDirectory(const std::string& host_path);
// Where a user's desk lives unless another is named: $XDG_DATA_HOME/iconbook, by default
// ~/.local/share/iconbook.
std::string DefaultDeskDirectory();

}  // namespace iconbook
