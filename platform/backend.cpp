/*
 * Keeps a borrowed pointer to the current display backend; asking for it while none is set ends in
 * Fatal.
 */
#include "platform/backend.h"

#include "base/fatal.h"

namespace iconbook {

namespace {
Backend* active_backend = nullptr;
}

Backend& ActiveBackend() {
  if (active_backend == nullptr) Fatal("no display backend was started");
  return *active_backend;
}

void SetActiveBackend(Backend* backend) {
  active_backend = backend;
}

}  // namespace iconbook
