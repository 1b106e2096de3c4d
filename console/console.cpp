#include "console/console.h"

namespace iconbook {

Console::Console(Backend& its_backend) : backend(its_backend) {
  // Counted as a change, so a backend that presented another screen presents this one.
  screen.generation = 1;
  screen.changed = kWholeScreen;
  backend.AttachScreen(&screen);
}

Console::~Console() {
  backend.AttachScreen(nullptr);
}

}  // namespace iconbook
