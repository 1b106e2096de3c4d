#pragma once
// The DOS view of the host's files. The launcher's paths are DOS paths: drive C: is the host's
// root directory and the backslash separates names, so C:\home\ann\games is /home/ann/games.
// A path that already starts with '/' is a host path and is used as it stands. Names are found
// without regard to case: an exact match first, else the first in byte order of the names
// that match ignoring case.
// Drives other than C: do not exist here: such a path maps to nothing and cannot be opened.

#include <functional>
#include <optional>
#include <string>

namespace iconbook {

// The host path for a DOS path, resolved component by component without regard to case;
// components that do not exist are kept as written. Empty for a drive other than C:. A look-up
// or listing that fails other than "not there" ends the run with a report. A relative path is
// looked up in `base` (a host directory; "" for the working directory) and stays relative.
std::optional<std::string> HostPath(const std::string& dos_path, const std::string& base = "");
// The same, each name matched by `match_in` in the directory resolved so far ("" the one the path
// is taken from, "/" the root): the look-ups that keep what they find resolve a path so.
using NameMatcher =
    std::function<std::string(const std::string& resolved, const std::string& name)>;
std::optional<std::string> HostPathMatching(const std::string& dos_path,
                                            const NameMatcher& match_in);
// The entry of a host directory ("" for the working one) that a name finds as HostPath finds
// names: the exact name when it is there, else the first in byte order of those that match it
// ignoring case; the name itself when none does.
std::string MatchedName(const std::string& directory, const std::string& name);
// A host path taken from a directory: itself when absolute or when `directory` is empty.
std::string PathWithin(const std::string& directory, const std::string& path);

// Whether the file or directory exists (a symbolic link counts as what it points to), found
// as HostPath finds names: one look-up of the exact name, a listing only when it is missing.
// A failure other than "not there" (an I/O error, no permission) ends the run with a report.
bool FileFound(const std::string& dos_name);

// The current directory as "cd" reports it: C:\home\ann\desk, or C:\ at the root.
std::string DosCurrentDirectory();

// The DOS form of an absolute host path: /home/ann becomes C:\home\ann.
std::string DosPathOf(const std::string& host_path);

}  // namespace iconbook
