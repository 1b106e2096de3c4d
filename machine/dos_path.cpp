#include "machine/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/fatal.h"
#include "base/text.h"
#include "host/file_calls.h"
#include "host/host_files.h"

namespace iconbook {

namespace {

// ASCII only, whatever the locale, as DOS folds names.
char Folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string Why(int error) {
  return std::strerror(error);
}

// What a failed look-up's error means: only these say that nothing is there; anything else
// (an I/O error, no permission) must never be taken for a missing file. A name longer than the
// file system allows names nothing that could be there.
bool MeansMissing(int error) {
  return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG;
}

// Whether something has the exact name; a failure other than "not there" is reported.
bool Exists(const std::string& path) {
  struct stat info;
  if (LstatCall(path.c_str(), &info) == 0) return true;
  if (MeansMissing(errno)) return false;
  Fatal("cannot look for '" + path + "': " + Why(errno));
}

// The entry of directory that matches name: exact first (one look-up), else of the
// case-blind matches the first in byte order, so that "yes.pic" beside "YES.PIC" never leaves
// a name unfound and reading and writing always agree on the file. The directory is listed
// only when the exact name is missing, and a listing that fails is reported, never taken
// for "no match".
std::string MatchInDirectory(const std::string& directory, const std::string& name) {
  const std::string prefix = directory.empty() ? "" : (directory == "/" ? "/" : directory + "/");
  if (name == "." || name == ".." || Exists(prefix + name)) return name;
  const std::string listed = directory.empty() ? "." : directory;
  DIR* dir = OpenDirCall(listed.c_str());
  if (dir == nullptr) {
    if (MeansMissing(errno)) return name;
    Fatal("cannot list '" + listed + "': " + Why(errno));
  }
  std::string found;
  for (;;) {
    const dirent* entry = ReadDirCall(dir);
    if (entry == nullptr) {
      const int error = errno;
      CloseDirCall(dir);
      if (error != 0) Fatal("cannot list '" + listed + "': " + Why(error));
      break;
    }
    const std::string candidate = entry->d_name;
    if (SameNameIgnoringCase(candidate, name) && (found.empty() || candidate < found))
      found = candidate;
  }
  return found.empty() ? name : found;
}

}  // namespace

std::string MatchedName(const std::string& directory, const std::string& name) {
  return MatchInDirectory(directory, name);
}

std::string PathWithin(const std::string& directory, const std::string& path) {
  if (directory.empty() || (!path.empty() && path[0] == '/')) return path;
  if (path.empty() || path == ".") return directory;
  return directory.back() == '/' ? directory + path : directory + "/" + path;
}

std::optional<std::string> HostPathMatching(const std::string& dos_path,
                                            const NameMatcher& match_in) {
  if (!dos_path.empty() && dos_path[0] == '/') return dos_path;  // a host path already
  std::string rest = dos_path;
  std::string resolved;  // "" means the directory the path is taken from
  if (rest.size() >= 2 && IsLetter(rest[0]) && rest[1] == ':') {
    if (Folded(rest[0]) != 'c') return std::nullopt;
    rest = rest.substr(2);
  }
  for (char& c : rest)
    if (c == '\\') c = '/';
  if (!rest.empty() && rest[0] == '/') resolved = "/";
  std::size_t start = 0;
  while (start < rest.size()) {
    std::size_t end = rest.find('/', start);
    if (end == std::string::npos) end = rest.size();
    if (end > start) {
      const std::string match = match_in(resolved, rest.substr(start, end - start));
      if (resolved.empty())
        resolved = match;
      else if (resolved == "/")
        resolved += match;
      else
        resolved += "/" + match;
    }
    start = end + 1;
  }
  return resolved.empty() ? std::string(".") : resolved;
}

std::optional<std::string> HostPath(const std::string& dos_path, const std::string& base) {
  return HostPathMatching(dos_path, [&base](const std::string& resolved, const std::string& name) {
    return MatchInDirectory(resolved.empty() ? base : PathWithin(base, resolved), name);
  });
}

bool FileFound(const std::string& dos_name) {
  const std::optional<std::string> host = HostPath(dos_name);
  if (!host) return false;  // no such drive, so no such file
  struct stat info;
  if (StatCall(host->c_str(), &info) == 0) return true;
  if (MeansMissing(errno) || errno == ELOOP) return false;
  Fatal("cannot look for '" + dos_name + "': " + Why(errno));
}

std::string DosPathOf(const std::string& host_path) {
  std::string path = host_path;
  for (char& c : path)
    if (c == '/') c = '\\';
  if (path.empty() || path[0] != '\\') path = "\\" + path;
  while (path.size() > 1 && path.back() == '\\') path.pop_back();
  return "C:" + path;
}

std::string DosCurrentDirectory() {
  return DosPathOf(WorkingDirectory());
}

}  // namespace iconbook
