#pragma once
// The request to close the launcher: the window's close button, or SIGTERM, SIGINT or SIGHUP
// (a kill, Ctrl+C, a logout). Every loop that waits for the user checks it and ends as if
// cancelled, so the launcher then shuts down normally from wherever it was.

namespace iconbook {

struct Input;

// True once a close was requested during this start (the backend's close button), or a stop
// signal came since the process started (host/stop_signals.h).
bool CloseRequested(const Input& input);

}  // namespace iconbook
