#pragma once
// The DOS engine: DOSBox, run as its own program in its own window, started in a directory,
// running one DOS command line and closing when it ends. ICONBOOK_DOSBOX, when set, is the
// command that starts it, split at blanks (no shell), in place of "dosbox".
// Two ways: with drive C: at the host's root (as the DOS view maps it), for a desk of the host;
// and, for a DOS desk (a desk whose dosbox.conf mounts a drive C: of its own), a DOS batch file
// run with the drives that configuration mounts, as DOS itself would run it.

#include <optional>
#include <string>
#include <vector>

namespace iconbook {

struct DosEngineRun {
  std::string directory;    // the DOS path to start in, as the engine reaches it
  std::string command;      // the DOS command line run there
  std::string config_file;  // a dosbox.conf to use in place of the user's own, or empty
  bool full_screen = false;
};

// The whole command line, argument by argument, that starts the engine on the run.
std::vector<std::string> DosEngineCommand(const DosEngineRun& run);
// The engine's program as the user set it in ICONBOOK_DOSBOX; empty when not set.
std::string DosEngineSetting();

// The drive letters (upper case, each once, in the order met) that the [autoexec] lines of a
// dosbox.conf mount: "mount X PATH" and "imgmount X FILE", in any case, "@" before them or not.
std::string DrivesMountedBy(const std::string& config_text);
// A drive that the [autoexec] lines mount and what from, as written (quotes taken off): a host
// directory, or for "imgmount" a disk image, which the launcher cannot look into.
struct DosMount {
  char drive = 0;  // upper case
  std::string source;
  bool image = false;
};
// The mounts in force once the [autoexec] lines have run, in the order made: a drive mounted
// again keeps its first mount, as DOSBox refuses the second, and "mount -u X" takes X away.
std::vector<DosMount> MountsMadeBy(const std::string& config_text);
// The DOS PATH once the [autoexec] lines have run: DOSBox's own Z:\ unless they set another
// ("path X;Y", "path=X", "set path=X", "%PATH%" in it standing for the one before).
std::string DosPathSetBy(const std::string& config_text);
// Whether the configuration mounts a drive C: of its own: a desk with it is a DOS desk, whose
// program lines are DOS's.
bool MountsItsOwnDriveC(const std::string& config_text);
// The desk's own configuration, in the desk directory.
inline constexpr const char* kDeskDosboxConfig = "dosbox.conf";
// Whether the desk (the current directory) is a DOS desk, by its dosbox.conf.
bool IsDosDesk();

// A DOS batch file run as the command interpreter runs one: the configuration's own [autoexec]
// first (its drives, its PATH), then the batch file EXECUTE.BAT of `batch_directory`, which is
// mounted for it as a drive of its own that the configuration does not mount; then the engine
// closes, also when the batch file handed control to another one. The batch file's lines are
// DOS's alone: no line of it is ever part of the engine's own command line.
// A program's own configuration, when it has one, is read after the desk's: the engine takes
// what it names over the desk's settings, and runs its [autoexec] lines after the desk's.
struct DosBatchRun {
  std::string batch_directory;      // absolute host path holding EXECUTE.BAT
  std::string config_file;          // the desk's dosbox.conf
  std::string config_text;          // what it holds
  std::string program_config_file;  // the program's own dosbox.conf, or empty
  std::string program_config_text;  // what it holds
  // Run from this drive, called by its path; 0: called by its name "execute.bat" from its own
  // drive, as the relaunch script calls it (so %0 is execute.bat), the batch file changing to
  // the drive it is to run from itself.
  char start_drive = 'C';
  bool full_screen = false;
};
// The name of the batch file that DosBatchRun runs, in its directory.
inline constexpr const char* kDosBatchName = "EXECUTE.BAT";
// Empty when the engine cannot be given the directory (a name holding a double quote) or the
// configurations leave no drive for it.
std::optional<std::vector<std::string>> DosBatchCommand(const DosBatchRun& run);
// The drive the batch directory is mounted as: the first letter from Y: down to D: that neither
// the configuration nor a program's own over it mounts; 0 when they mount them all.
char BatchDriveFor(const std::string& config_text, const std::string& program_config_text = "");

}  // namespace iconbook
