#pragma once
// The whole process state of the launcher: the shared state (base/state.h) and every other
// global each floor keeps (its Reset...Globals), put back as at process start in one call.

namespace iconbook {

// After this the process is as fresh as a new one: a test starts from it, and the relaunch
// cycle starts each run of the launcher in-process from it. Open channels are closed quietly,
// so it also frees what a failed run left. No backend is active afterwards: set one again.
// What outlives a run (the stop signals, the child wait hook, the desk locks) is left alone.
void ResetProcessState();

}  // namespace iconbook
