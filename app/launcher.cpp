#include "app/launcher.h"

#include "app/main_loop.h"
#include "app/startup.h"

namespace iconbook {

void RunLauncher() {
  StartUp();
  MainLoop();
  Shutdown();
}

}  // namespace iconbook
