#pragma once
// What the launch floor keeps for the whole process besides the shared state: nothing yet.
// A global added to this floor is put back here, so a fresh start is a fresh start.

namespace iconbook {

// Puts every such global back as at process start.
void ResetLaunchGlobals();

}  // namespace iconbook
