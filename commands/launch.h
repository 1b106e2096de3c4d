#pragma once
// Launching: the launcher writes execute.bat and ends; the relaunch cycle runs the program and
// starts the launcher again. Also the "Exit" and "DOS Shell" commands.

#include <string>

#include "commands/next.h"

namespace iconbook {

struct CommandParts;
struct Machine;

// Writes the launch form of execute.bat for icon i: then the launcher ends (Quit).
Next LaunchIcon(CommandParts& s, int i);
// The program line of the launch form for program p started in directory d: p, after "call "
// when the program it names (its first word) is a batch file, by its name or as found in d.
std::string ProgramLine(CommandParts& s, const std::string& p, const std::string& d);
// Writes the five lines: "@echo off", "cd " d, the program line, "cd " LauncherDirectory,
// "jot.bat"; with chosen_file (a file "Run..." chose), also execute.nam naming it, so that the
// line is only ever run as that file. Text that would break a line of the batch file (a line
// break or another control character; in the program line a TAB is a blank) is refused with a
// notice: false, and nothing is written.
bool WriteLaunchForm(CommandParts& s, const std::string& LauncherDirectory,
                     const std::string& directory, const std::string& program_line,
                     const std::string& chosen_file = "");
// LauncherDirectory: the launcher's drive and directory, as "cd" reports it.
std::string ReadLauncherDirectory(Machine& machine);

Next ExitCommand(CommandParts& s);
// Ends the cycle with its farewell, unasked: what "Exit" does once the user said yes, and the
// kiosk's exit chord.
Next Farewell(CommandParts& s);
Next DosShellCommand(CommandParts& s);

}  // namespace iconbook
