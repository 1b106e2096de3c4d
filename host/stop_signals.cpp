#include "host/stop_signals.h"

#include <signal.h>

#include <initializer_list>

namespace iconbook {

namespace {

volatile sig_atomic_t stop_requested = 0;
volatile sig_atomic_t child_group = 0;
void (*volatile listener_on_stop)(int) = nullptr;

void OnStopSignal(int signal) {
  stop_requested = 1;
  const pid_t group = child_group;
  if (group > 0) ::kill(-group, signal);
  if (auto* listener = listener_on_stop) listener(signal);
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
  return stop_requested != 0;
}

void PassStopSignalsTo(pid_t group) {
  child_group = group;
}

void SetStopSignalListener(void (*listener)(int signal)) {
  listener_on_stop = listener;
}

}  // namespace iconbook
