#pragma once
// Processes, directories and files of the host, for the relaunch cycle and the shell.

#include <string>
#include <vector>

namespace iconbook {

// Runs a program with arguments (found on PATH), without a shell between, with this
// process's terminal, and waits for it. Returns its exit status; 127 when it could not be
// started, 128 + the signal when a signal ended it.
int RunProgram(const std::vector<std::string>& argv);
// Changes the current directory to a DOS or host path; false when that is not possible.
bool ChangeDirectory(const std::string& path);
// The directory holding the running program.
std::string ExecutableDirectory();
// Whether the host path names a regular file this user may run.
bool IsExecutableFile(const std::string& host_path);
bool IsDirectory(const std::string& host_path);
// Creates the directory (and its parents) when missing; false on failure.
bool MakeDirectories(const std::string& host_path);
// Copies every file of `from` that `to` lacks; never overwrites. Returns the number copied.
int CopyMissingFiles(const std::string& from, const std::string& to);
// Removes a file; a missing one is fine.
void RemoveFile(const std::string& host_path);
// An absolute form of a host path, taken against the current directory.
std::string AbsolutePath(const std::string& host_path);

}  // namespace iconbook
