#include "host/stop_signals.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <initializer_list>

#include "host/process_wide.h"

namespace iconbook {

namespace {

// Only async-signal-safe calls here; errno is the interrupted code's.
void Wake() {
  const int saved = errno;
  const int fd = process_wide.stop_signals.wake_write;
  const char byte = 1;
  // A full pipe is awake already.
  if (fd >= 0) [[maybe_unused]]
    const auto written = ::write(fd, &byte, 1);
  errno = saved;
}

void OnStopSignal(int signal) {
  process_wide.stop_signals.requested = 1;
  const pid_t group = process_wide.stop_signals.child_group;
  if (group > 0) ::kill(-group, signal);
  Wake();
}

void OnChildEnd(int) {
  Wake();
}

}  // namespace

void CatchStopSignals() {
  auto& wake = process_wide.stop_signals;
  if (wake.wake_read < 0) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
      wake.wake_read = ends[0];
      wake.wake_write = ends[1];
    }
  }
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
  // Children are waited for: an inherited ignore of SIGCHLD would reap them unseen. Their end
  // wakes a waiting window; a child merely stopped does not.
  struct sigaction child {};
  child.sa_handler = OnChildEnd;
  sigemptyset(&child.sa_mask);
  child.sa_flags = SA_RESTART | SA_NOCLDSTOP;
  ::sigaction(SIGCHLD, &child, nullptr);
}

int WakeDescriptor() {
  return process_wide.stop_signals.wake_read;
}

void DrainWakeDescriptor() {
  const int fd = process_wide.stop_signals.wake_read;
  char bytes[64];
  while (fd >= 0 && ::read(fd, bytes, sizeof bytes) > 0) {
  }
}

bool StopRequested() {
  return process_wide.stop_signals.requested != 0;
}

void PassStopSignalsTo(pid_t group) {
  process_wide.stop_signals.child_group = group;
}

}  // namespace iconbook
