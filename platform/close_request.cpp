#include "platform/close_request.h"

#include <csignal>

#include "host/stop_signals.h"

namespace iconbook {

namespace {

volatile std::sig_atomic_t close_requested = 0;

}  // namespace

bool CloseRequested() {
  return close_requested != 0 || StopRequested();
}

void RequestClose() {
  close_requested = 1;
}

void ResetCloseRequest() {
  close_requested = 0;
}

void CatchCloseSignals() {
  CatchStopSignals();
}

}  // namespace iconbook
