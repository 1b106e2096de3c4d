#include "platform/shell.h"

#include "platform/backend.h"

namespace iconbook {

std::string RunShell() {
  return ActiveBackend().RunShell();
}

}  // namespace iconbook
