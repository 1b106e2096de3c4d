#include "commands/typed_directory.h"

#include <sys/stat.h>

#include <cerrno>

#include "base/fatal.h"
#include "book/kept_book.h"
#include "commands/command_parts.h"
#include "console/console.h"
#include "desk/desk.h"
#include "host/file_calls.h"
#include "host/host_files.h"
#include "machine/dos_drives.h"
#include "machine/dos_path.h"

namespace iconbook {

namespace {

// "~" and "$HOME" at the start, alone or before a slash, as a shell reads them.
std::optional<std::string> WithHome(const std::string& typed, const std::string& home) {
  for (const std::string start : {"~", "$HOME"}) {
    if (typed.rfind(start, 0) != 0) continue;
    const std::string rest = typed.substr(start.size());
    if (!rest.empty() && rest[0] != '/') continue;
    if (home.empty() || home[0] != '/') return std::nullopt;
    return home + rest;
  }
  return std::nullopt;
}

// A host path without the slashes a user may leave at its end.
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

TypedDirectory ReadTypedDirectory(const std::string& typed, const std::string& home,
                                  const DosDrives* dos_drives) {
  std::optional<std::string> host = WithHome(typed, home);
  if (!host && !typed.empty() && typed[0] == '/') host = typed;
  try {
    if (host) {
      const std::string path = WithoutTrailingSlashes(*host);
      if (!dos_drives) return {DosPathOf(path), path};
      return {DosPathOnDrives(*dos_drives, path).value_or(path), path};
    }
    // A DOS path, or a name relative to the desk: found as the runner will find it, on a DOS
    // desk through its drives from the desk as DOS names it; a drive not there is nowhere.
    if (dos_drives) {
      const DosPlace place = PlaceOnDrives(*dos_drives, typed, DeskOnDrives(*dos_drives, ".").path);
      if (place.kind == DosPlace::Kind::Unseen) return {typed, std::nullopt};
      return {typed, place.kind == DosPlace::Kind::Host ? place.host : ""};
    }
    return {typed, HostPath(typed).value_or("")};
  } catch (const FatalError&) {
    return {typed, std::nullopt};
  }
}

bool MayExist(const TypedDirectory& directory) {
  if (!directory.host) return true;
  if (directory.host->empty()) return false;  // no such drive
  struct stat info {};
  if (StatCall(directory.host->c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  return errno != ENOENT && errno != ENOTDIR;
}

}  // namespace iconbook
