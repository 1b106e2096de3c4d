#pragma once
// The request to close the launcher: the window's close button, or SIGTERM, SIGINT or SIGHUP
// (a kill, Ctrl+C, a logout). Every loop that waits for the user checks it and ends as if
// cancelled, so the launcher then shuts down normally from wherever it was.

namespace iconbook {

// True once a close was requested: by RequestClose, or by a stop signal (platform/stop_signals.h).
// It stays true; ResetCloseRequest forgets only RequestClose's part.
bool CloseRequested();
// Asks the launcher to close. Async-signal-safe: a signal handler may call it.
void RequestClose();
// Forgets a close request, for a fresh start of the launcher in the same process.
void ResetCloseRequest();
// Makes SIGTERM, SIGINT and SIGHUP a close request instead of ending the process at once; one
// that is ignored when the program starts (nohup, a background job) stays ignored. While the
// launcher runs a program of its own (the shell), the signal is passed on to it first.
void CatchCloseSignals();

}  // namespace iconbook
