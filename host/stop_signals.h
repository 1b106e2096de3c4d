#pragma once
// SIGTERM, SIGINT and SIGHUP as a request to stop. While a child started by RunProgram runs,
// they are passed on to the child's whole process group, so what this process started ends
// with it; the caller sees StopRequested() afterwards and starts nothing more. Every loop of
// the launcher that waits for the user counts a stop as a close request.

#include <sys/types.h>

namespace iconbook {

// Installs the handlers (once is enough; again is harmless), and lets children be waited for.
void CatchStopSignals();
// A descriptor that becomes readable when one of the signals comes or a child ends, so that a
// wait for input with no timeout still wakes for them: the read end of a non-blocking pipe the
// handlers write a byte to. -1 before CatchStopSignals.
int WakeDescriptor();
// Empties the wake pipe, so that it is readable again only when something new comes.
void DrainWakeDescriptor();
// Whether one of the signals came since the process started.
bool StopRequested();
// The process group the signals are passed on to; 0 for none. For RunProgram.
void PassStopSignalsTo(pid_t group);

}  // namespace iconbook
