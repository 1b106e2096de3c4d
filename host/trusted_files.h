#pragma once
// Only what this user alone could have written is taken as instructions: the book's program
// lines, the DOS configuration whose lines DOSBox runs, execute.bat. A file that other users
// may write, or that belongs to one of them, could hold their program, which would then run
// as this user (as ssh refuses such a file); root, who could write anything anyway, counts as
// this user.

#include <sys/stat.h>

#include <string>

namespace iconbook {

// "other users can write it", "it belongs to another user", or "" when only this user (or
// root) can have written the file.
std::string WhyOthersCouldHaveWritten(const struct stat& info);

// The file a path names in the end: a symbolic link's final target, else the path itself.
std::string FinalFileOf(const std::string& host_path);

// The report that refuses such a file, `what` saying what it is ("the book"), naming it (and
// the file a link leads to) and what to do: "" when `why` is.
std::string OpenToOthersReport(const std::string& what, const std::string& host_path,
                               const std::string& why);

// OpenToOthersReport for the file at the path as it is now (a link followed); "" when only
// this user can have written it, or when nothing has the name.
std::string WhyFileIsOpenToOthers(const std::string& what, const std::string& host_path);

}  // namespace iconbook
