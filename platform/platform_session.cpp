#include "platform/platform_session.h"

namespace iconbook {

PlatformSession::PlatformSession(Backend& its_backend) : backend(its_backend) {
  // Counted as a change, so a backend that presented another screen presents this one.
  screen.generation = 1;
  screen.changed = kWholeScreen;
  backend.AttachScreen(&screen);
}

PlatformSession::~PlatformSession() {
  backend.AttachScreen(nullptr);
}

}  // namespace iconbook
