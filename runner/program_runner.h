#pragma once
// Runs what execute.bat asks for once the launcher has ended: the program line of the launch
// form in its directory (runner/program_line.h), the farewell, or any other batch file on the
// DOS engine. Every program is started through RunProcess (host/process.h) and waited for.
// What could not be run is said on standard error at once and kept in the desk for a notice
// at the launcher's next start (runner/pending_notice.h).
// On a DOS desk (its dosbox.conf mounts a drive C: of its own) a line of the book is DOS's: the
// launch form's directory change and program line run in the engine as DOS reads them, with
// the configuration's drives and PATH (host/dos_engine.h); only a line whose directory is a host
// path and a file chosen in "Run..." keep the host's rules.

#include <string>

#include "base/desk_files.h"
#include "runner/execute_form.h"
#include "runner/launch_failure.h"

namespace iconbook {

enum class BatchEnd { Finished, Relaunch };

// In the desk: the directory that holds the DOS batch file a DOS desk's line runs as, mounted
// for the engine as a drive of its own. Its name begins with a full stop, so no listing shows it.
inline constexpr const char* kDosDirectory = ".dos";

struct RunSettings {
  DeskDirectory desk;        // where the notices for the next start are kept
  bool full_screen = false;  // the launcher's window was full screen: so is DOSBox's
};

// Carries out execute.bat of the current directory, the desk, read as `form`.
BatchEnd RunExecuteBat(const ExecuteForm& form, const RunSettings& settings);

// Runs the program of a launch form in its directory (a DOS or host path, taken from the desk
// when relative; the desk when empty), which the program enters itself: this process's working
// directory never changes. What went wrong.
LaunchFailure RunLaunchForm(const ExecuteForm& form, const RunSettings& settings);

}  // namespace iconbook
