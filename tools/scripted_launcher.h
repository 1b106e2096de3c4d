#pragma once
// One run of the launcher in the current directory on the headless backend, driven by a
// script: for iconbook-script, and for each start of iconbook --script.

#include <string>

namespace iconbook {

// Returns 0 when the launcher ended by itself, 1 on a fatal error of the launcher, 2 on an
// error in the script (or one that cannot be read), 3 when the script ran out first. The
// reports go to standard error.
int RunLauncherOnScript(const std::string& script_file);

}  // namespace iconbook
