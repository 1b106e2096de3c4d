#pragma once
// Why an icon of a DOS desk would fail, looked at as DOS runs its line (runner/program_runner.h):
// through the drives as the desk's dosbox.conf mounts them (machine/dos_drives.h), from the
// desk as DOS names it, where a "cd" that fails leaves the line. Its directory must be there;
// its program must be one of DOS's own commands, or a .COM, .EXE or .BAT found as DOS finds it
// (by its path, else in the line's directory, then along the configuration's PATH). What lies on
// a drive the launcher cannot look into (a disk image) counts as there. A dosbox.conf of the
// program's own in its directory (runner/program_dos_settings.h) must be readable. Looks only.

#include <string>

namespace iconbook {

struct DosDrives;

// In words that follow "PAGE: PROGRAM: " ("the directory D:\GAMES does not exist"); "" when
// nothing is wrong. `desk` is the desk as DOS names it (C:\DESK), or its host path when no drive
// reaches it; `directory` is a DOS path or empty (the desk).
std::string DosIconProblem(const DosDrives& drives, const std::string& desk,
                           const std::string& program, const std::string& directory);
// The same on the desk of the working directory; "" when it is no DOS desk.
std::string DosIconProblem(const std::string& program, const std::string& directory);

}  // namespace iconbook
