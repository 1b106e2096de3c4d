#pragma once
// What the platform floor keeps for the whole process besides the shared state: the open
// channels, the screen and the active backend.

namespace iconbook {

// Puts them back as at process start: every channel closed quietly, the screen fresh and no
// backend active (the caller sets one again). The stop signals and the child wait hook are
// left alone: they belong to the relaunch cycle, which outlives each run of the launcher.
void ResetPlatformGlobals();

}  // namespace iconbook
