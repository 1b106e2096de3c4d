#pragma once
// A DOS program's own settings on a DOS desk: a dosbox.conf in the icon's directory, the
// directory as DOS names it, found through the desk's drives (machine/dos_drives.h). The engine
// reads it after the desk's own, so that it changes only what it names (cycles, sound, memory)
// and the desk's drives stay. Its lines are instructions the engine carries out as this user
// ([autoexec]): the file is read by one function alone.

#include <string>

namespace iconbook {

struct DosPlace;

struct ProgramDosSettings {
  std::string file;   // the host path; "" when the directory holds none
  std::string shown;  // the file as DOS names it, for the user: C:\GAMES\dosbox.conf
  std::string text;   // what it holds, once read
  std::string why;    // why it cannot be read; "" when it was
};

// The settings file of a line's directory, at the place DOS finds the directory
// (PlaceOnDrives, machine/dos_drives.h). None when the directory holds no such file, lies where
// the launcher cannot look (a disk image), or when the file is the desk's own configuration
// (`desk_config`, a host path), which the engine reads already.
ProgramDosSettings ProgramSettingsAt(const DosPlace& directory,
                                     const std::string& desk_config = "");

// Reads the settings file at the host path: its text, or why it cannot be read (none when
// nothing has the name, or a link leads nowhere, as the engine takes it too).
ProgramDosSettings ReadProgramSettings(const std::string& host_file);

}  // namespace iconbook
