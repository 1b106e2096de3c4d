#pragma once
// What the platform floor keeps for the whole process besides the shared state: the open
// channels, the screen, the active backend and the close request.

namespace iconbook {

// Puts them back as at process start: every channel closed quietly, the screen fresh and no
// backend active (the caller sets one again), no close requested, no file call fault set. The stop
// signals, the child wait hook and the desk locks are left alone: they belong to the relaunch
// cycle, which outlives each run of the launcher.
void ResetPlatformGlobals();

}  // namespace iconbook
