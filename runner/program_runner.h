#pragma once
// Runs what execute.bat asks for once the launcher has ended: the program line of the launch
// form in its directory (runner/program_line.h), the farewell, or any other batch file on the
// DOS engine. Every program is started through RunProcess (platform/process.h) and waited for.
// What could not be run is said on standard error at once and kept in the desk for a notice
// at the launcher's next start (runner/pending_notice.h).

#include <string>

#include "runner/execute_form.h"
#include "runner/launch_failure.h"

namespace iconbook {

enum class BatchEnd { Finished, Relaunch };

struct RunSettings {
  std::string desk_directory;  // host path; where the notices for the next start are kept
  bool full_screen = false;    // the launcher's window was full screen: so is DOSBox's
};

// Carries out execute.bat of the current directory, the desk, read as `form`.
BatchEnd RunExecuteBat(const ExecuteForm& form, const RunSettings& settings);

// Runs the program of a launch form in its directory and changes back; what went wrong.
LaunchFailure RunLaunchForm(const ExecuteForm& form, const RunSettings& settings);

}  // namespace iconbook
