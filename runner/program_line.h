#pragma once
// What a program line of execute.bat runs, decided as DOS would and then as this platform
// would, in the icon's directory (a host path given to each look-up; "" for the working
// directory):
// - "call NAME ARGS" or "NAME ARGS", where NAME (or, with no extension, NAME.COM, NAME.EXE,
//   NAME.BAT in that order) is a file of the current directory or a DOS or host path to one,
//   found without regard to case, runs that file: directly, with ARGS split at blanks (blanks
//   inside double quotes kept, the quotes dropped), when the host marks it executable; a .COM, .EXE
//   or .BAT that is not runs on the DOS engine, with ARGS as its command tail byte for byte; any
//   other file is not run. A line that names a file as a whole (a name with blanks) runs that
//   file with no arguments. A TAB is a blank. As DOS reads a line, a switch may stand right
//   after the name: "TAIL/x" is TAIL with "/x".
// - An empty line (or blanks alone) runs nothing.
// - Any other line is a command line the user typed: it runs as /bin/sh -c LINE.
// - A file chosen in "Run..." is a name and nothing else: it runs as a file or not at all.

#include <string>
#include <vector>

#include "runner/launch_failure.h"
#include "runner/program_files.h"

namespace iconbook {

enum class ProgramWay { NotRun, Nothing, Native, Dos, Shell };

struct ProgramPlan {
  ProgramWay way = ProgramWay::NotRun;
  std::string name;  // the program as the line names it
  // Native, Dos: the file, as a path to run it by from the directory the line was planned in
  std::string file;
  std::vector<std::string> arguments;  // Native, Dos
  std::string tail;                    // Dos: the rest of the line after the name, as written
  std::string shell_line;              // Shell
  LaunchFailure failure;               // NotRun
};

// The line planned from the directory it is to run in ("" the current one), which is never
// entered: a relative name is looked up from there.
ProgramPlan PlanProgramLine(const std::string& line, const std::string& directory = "");
// The same, with the directory's files as the caller sees them: the icon check plans an
// icon's line through the look-ups it keeps (runner/directory_lookups.h).
ProgramPlan PlanProgramLine(const std::string& line, ProgramFiles& files);
// For a line written by "Run...", which holds the chosen file's name (after "call " for a
// batch file).
ProgramPlan PlanChosenFile(const std::string& line, const std::string& chosen_file,
                           const std::string& directory = "");

// Whether the name ends in .COM, .EXE or .BAT, in any case.
bool IsDosProgramName(const std::string& name);
bool IsDosBatchName(const std::string& name);
// The line without the "call " the launcher puts before batch programs (a TAB is a blank).
std::string WithoutCall(const std::string& line);
// Whether a line of execute.bat holds nothing to run: blanks and TABs at most.
bool IsBlankLine(const std::string& line);
// The program a line names as DOS reads a command: its first word, which ends at a blank, a
// TAB, a switch ("GO/x" is GO), an "=" or a redirection.
std::string DosCommandName(const std::string& line);

}  // namespace iconbook
