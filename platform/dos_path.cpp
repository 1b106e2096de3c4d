#include "platform/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/fatal.h"

namespace iconbook {

namespace {

// ASCII only, whatever the locale, as DOS folds names.
char Folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// The entry of directory that matches name: exact first, else of the case-blind matches the
// first in byte order, so that "yes.pic" beside "YES.PIC" never leaves a name unfound and
// reading and writing always agree on the file.
std::string MatchInDirectory(const std::string& directory, const std::string& name) {
  const std::string prefix = directory.empty() ? "" : (directory == "/" ? "/" : directory + "/");
  if (name == "." || name == ".." || Exists(prefix + name)) return name;
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return name;
  std::string found;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string candidate = entry->d_name;
    if (SameNameIgnoringCase(candidate, name) && (found.empty() || candidate < found))
      found = candidate;
  }
  ::closedir(dir);
  return found.empty() ? name : found;
}

}  // namespace

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Folded(a[i]) != Folded(b[i])) return false;
  return true;
}

std::optional<std::string> HostPath(const std::string& dos_path) {
  if (!dos_path.empty() && dos_path[0] == '/') return dos_path;  // a host path already
  std::string rest = dos_path;
  std::string resolved;  // "" means relative to the current directory
  if (rest.size() >= 2 && IsLetter(rest[0]) && rest[1] == ':') {
    if (Folded(rest[0]) != 'c') return std::nullopt;
    rest = rest.substr(2);
  }
  for (char& c : rest)
    if (c == '\\') c = '/';
  if (!rest.empty() && rest[0] == '/') resolved = "/";

  std::vector<std::string> parts;
  std::string part;
  for (const char c : rest) {
    if (c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);

  for (const std::string& name : parts) {
    const std::string match = MatchInDirectory(resolved, name);
    if (resolved.empty())
      resolved = match;
    else if (resolved == "/")
      resolved += match;
    else
      resolved += "/" + match;
  }
  return resolved.empty() ? std::string(".") : resolved;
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
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE)
      Fatal(std::string("cannot find the current directory: ") + std::strerror(errno));
    buffer.resize(buffer.size() * 2);
  }
  return DosPathOf(buffer.data());
}

}  // namespace iconbook
