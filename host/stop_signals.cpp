#include "host/stop_signals.h"

#include <signal.h>

#include <initializer_list>

#include "host/process_wide.h"

namespace iconbook {

namespace {

void OnStopSignal(int signal) {
  process_wide.stop_signals.requested = 1;
  const pid_t group = process_wide.stop_signals.child_group;
  if (group > 0) ::kill(-group, signal);
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Slow calls go on after the handler: the waits check the request themselves.
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    // A signal ignored by whoever started us (nohup, a background job) stays ignored.
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
  // Children are waited for: an inherited ignore of SIGCHLD would reap them unseen.
  ::signal(SIGCHLD, SIG_DFL);
}

bool StopRequested() {
  return process_wide.stop_signals.requested != 0;
}

void PassStopSignalsTo(pid_t group) {
  process_wide.stop_signals.child_group = group;
}

}  // namespace iconbook
