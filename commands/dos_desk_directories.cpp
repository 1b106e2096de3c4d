#include "commands/dos_desk_directories.h"

#include <optional>

#include "console/console.h"
#include "dialogs/questions.h"
#include "machine/commands.h"
#include "machine/dos_drives.h"

namespace iconbook {

namespace {

// The desk (the working directory) as DOS names it, when it is a DOS desk.
std::optional<DeskAsDosSeesIt> DosDesk() {
  const std::optional<DosDrives> drives = DeskDrives(".");
  if (!drives) return std::nullopt;
  return DeskOnDrives(*drives, ".");
}

}  // namespace

std::string CurrentDirectoryForIcon(Console& console) {
  const std::optional<DeskAsDosSeesIt> desk = DosDesk();
  if (!desk) return CurrentDirectoryThroughCd(console.machine);
  if (!desk->reached)
    ShowNotice(console, "No drive of dosbox.conf holds the desk: its host path is kept.");
  return desk->path;
}

std::string LauncherDirectoryForLaunch(Console& console) {
  const std::optional<DeskAsDosSeesIt> desk = DosDesk();
  return desk ? desk->path : CurrentDirectoryThroughCd(console.machine);
}

std::string ProgramLookUpPattern(const std::string& directory, const std::string& program) {
  // A program named by a DOS path is looked for there.
  const bool own_path = program.find(':') != std::string::npos || program[0] == '\\';
  const std::string pattern = (own_path ? "" : directory + "\\") + program + ".*";
  // A host directory is the host's, on a DOS desk too.
  if (!directory.empty() && directory[0] == '/') return pattern;
  const std::optional<DosDrives> drives = DeskDrives(".");
  if (!drives) return pattern;
  const DosPlace place = PlaceOnDrives(*drives, pattern, DeskOnDrives(*drives, ".").path);
  return place.kind == DosPlace::Kind::Host ? place.host : "";
}

}  // namespace iconbook
