#pragma once
// One run of the launcher, from start-up through the main loop to shutdown, in the current
// directory, on the active backend.

namespace iconbook {

void RunLauncher();

}  // namespace iconbook
