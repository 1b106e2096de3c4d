/*
 * Passes the call to the session's backend and returns its answer unchanged.
 */
#include "platform/shell.h"

#include "platform/platform_session.h"

namespace iconbook {

std::string RunShell(PlatformSession& s) {
  return s.backend.RunShell();
}

}  // namespace iconbook
