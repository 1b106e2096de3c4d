/*
 * Merges two close sources into one answer, keeping no state itself.
 */
#include "platform/close_request.h"

#include "host/stop_signals.h"
#include "platform/platform_session.h"

namespace iconbook {

bool CloseRequested(const PlatformSession& s) {
  // StopRequested is asked only when the backend reports no request.
  return s.backend.CloseRequested() || StopRequested();
}

}  // namespace iconbook
