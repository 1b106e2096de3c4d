#pragma once
// An icon's directory as a user types it: "~", "~/dir", "$HOME", "$HOME/dir" and host paths
// ("/usr/games") name directories of the host; DOS paths (C:\GAMES) and names relative to the
// desk are the book's own forms. What the book keeps, and whether the directory is there.

#include <optional>
#include <string>

namespace iconbook {

struct DosDrives;

struct TypedDirectory {
  // What the book keeps: a host directory as the DOS path it is on a desk of the host; on a DOS
  // desk, whose DOS paths name its own drives, as the path of the drive that holds it, else as
  // its host path; any other text as typed.
  std::string stored;
  // The host directory it names, "" for none (no such drive); nullopt when that cannot be told
  // (a drive the launcher cannot look into, a look-up without permission).
  std::optional<std::string> host;
};

// dos_drives: the drives of a DOS desk (its dosbox.conf mounts a drive C: of its own), nullptr
// on any other desk.
TypedDirectory ReadTypedDirectory(const std::string& typed, const std::string& home,
                                  const DosDrives* dos_drives);
// False only when the directory is known not to be there; a look-up that cannot tell (no
// permission to look) counts as there.
bool MayExist(const TypedDirectory& directory);

}  // namespace iconbook
