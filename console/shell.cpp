/*
 * Passes the shell request to the backend, its answer returned unchanged.
 */
#include "console/shell.h"

#include "platform/backend.h"

namespace iconbook {

std::string RunShell(Backend& backend) {
  return backend.RunShell();
}

}  // namespace iconbook
