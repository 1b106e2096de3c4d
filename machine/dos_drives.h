#pragma once
// The drives of a DOS desk as its dosbox.conf mounts them (host/dos_engine.h), and DOS paths
// through them, so that what the launcher stores, shows and looks up on such a desk is what
// DOS sees there: the desk is C:\DESK when C: is mounted from the desk's parent. Names are
// found as DOSBox finds them: without regard to case, or by the short name DOSBox makes for a
// long one (COMMAN~1); a host name is shown by the DOS name DOSBox gives it.

#include <optional>
#include <string>
#include <vector>

namespace iconbook {

struct DosDrive {
  char letter = 0;  // upper case
  // The absolute host directory it is mounted from; "" for a drive the launcher cannot look
  // into (a disk image, DOSBox's own Z:).
  std::string host;
};

struct DosDrives {
  std::vector<DosDrive> drives;
  std::string path;  // the DOS PATH the configuration leaves, such as Z:\;C:\BIN
  const DosDrive* Find(char letter) const;
};

// The drives a configuration mounts, DOSBox's Z: among them. A relative source is taken from
// `start_directory` (absolute), where DOSBox starts, and "~" is `home`.
DosDrives DrivesOf(const std::string& config_text, const std::string& start_directory,
                   const std::string& home);
// The drives of the desk (an absolute host path) when its dosbox.conf makes it a DOS desk (it
// mounts a drive C: of its own); nullopt for any other desk.
std::optional<DosDrives> DeskDrives(const std::string& desk_directory);

// Where a DOS path leads.
struct DosPlace {
  enum class Kind {
    Host,     // to `host`, a host path (names that are not there kept as written)
    NoDrive,  // nowhere: no such drive
    Unseen,   // onto a drive the launcher cannot look into
  };
  Kind kind = Kind::NoDrive;
  std::string host;
  std::string dos;  // the path made whole: drive, root, no "." or "..", such as C:\GAMES
};
// `current` is the absolute DOS directory that a path without a drive or a root is taken from
// (DOS's current directory, C:\DESK); another drive's current directory is its root. A look-up
// that fails other than "not there" ends the run with a report, as HostPath's does.
DosPlace PlaceOnDrives(const DosDrives& drives, const std::string& dos_path,
                       const std::string& current);

// The DOS path DOS reaches a host path by, through the drive whose directory holds it (the
// nearest one when mounts nest); nullopt when no drive holds it or a name on the way has no
// certain DOS name.
std::optional<std::string> DosPathOnDrives(const DosDrives& drives, const std::string& host_path);

// The desk as DOS names it, for the current directory of a DOS desk: its DOS path, or its host
// path when no drive reaches it (`reached` false).
struct DeskAsDosSeesIt {
  std::string path;
  bool reached = false;
};
DeskAsDosSeesIt DeskOnDrives(const DosDrives& drives, const std::string& desk_directory);

}  // namespace iconbook
