#pragma once
// On a DOS desk (its dosbox.conf mounts a drive C: of its own) the directories an icon keeps
// and execute.bat names are the ones DOS sees, through the drives as the configuration mounts
// them (machine/dos_drives.h): the desk is C:\DESK, not the host path written as a DOS path.
// On any other desk, what "cd" reports.

#include <string>

namespace iconbook {

struct Console;

// The current directory as an icon keeps it when its search path is left empty: on a DOS desk
// the desk as its drives name it; when no drive reaches the desk, its host path, and a notice
// says so.
std::string CurrentDirectoryForIcon(Console& console);
// The launcher's directory that execute.bat comes back to (line 4), found in the same way and
// said nothing of.
std::string LauncherDirectoryForLaunch(Console& console);
// What the look-up for "call" lists, "D\P.*" (P's own "C:\DIR\P.*" for a program named by a
// DOS path), as a pattern the command interpreter's forms read: on a DOS desk through its
// drives (nothing to list on a drive the launcher cannot look into or that is not mounted:
// ""), else as it stands. `program` is not empty.
std::string ProgramLookUpPattern(const std::string& directory, const std::string& program);

}  // namespace iconbook
