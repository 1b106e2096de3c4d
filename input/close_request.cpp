/*
 * Joins the backend's close request and the process-wide stop signals into one answer.
 */
#include "input/close_request.h"

#include "host/stop_signals.h"
#include "input/input.h"
#include "platform/backend.h"

namespace iconbook {

bool CloseRequested(const Input& input) {
  return input.backend.CloseRequested() || StopRequested();
}

}  // namespace iconbook
