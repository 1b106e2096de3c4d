#include "platform/close_request.h"

#include <csignal>
#include <initializer_list>

namespace iconbook {

namespace {

volatile std::sig_atomic_t close_requested = 0;

void OnCloseSignal(int) {
  RequestClose();
}

}  // namespace

bool CloseRequested() {
  return close_requested != 0;
}

void RequestClose() {
  close_requested = 1;
}

void ResetCloseRequest() {
  close_requested = 0;
}

void CatchCloseSignals() {
  struct sigaction action {};
  action.sa_handler = OnCloseSignal;
  sigemptyset(&action.sa_mask);
  // Reads and writes in progress go on; the loops see the request at their next poll.
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    // A signal ignored by whoever started us (nohup, a background job) stays ignored.
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace iconbook
