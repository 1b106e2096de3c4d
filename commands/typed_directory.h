#pragma once
// An icon's directory as a user types it: "~", "~/dir", "$HOME", "$HOME/dir" and host paths
// ("/usr/games") name directories of the host; DOS paths (C:\GAMES) and names relative to the
// desk are the book's own forms. What the book keeps, and whether the directory is there.

#include <optional>
#include <string>

namespace iconbook {

struct TypedDirectory {
  // What the book keeps: a host directory as the DOS path it is on a desk of the host, and as
  // its host path on a DOS desk, whose DOS paths name its own drive; any other text as typed.
  std::string stored;
  // The host directory it names, "" for none (a drive other than C:); nullopt when that cannot
  // be told (the DOS names of a DOS desk, a look-up without permission).
  std::optional<std::string> host;
};

// dos_desk: the desk's dosbox.conf mounts a drive C: of its own.
TypedDirectory ReadTypedDirectory(const std::string& typed, const std::string& home, bool dos_desk);
// False only when the directory is known not to be there; a look-up that cannot tell (no
// permission to look) counts as there.
bool MayExist(const TypedDirectory& directory);

}  // namespace iconbook
