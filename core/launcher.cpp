/*
 * Runs the launcher from start-up through the main loop to shutdown.
 */
#include "core/launcher.h"

#include "core/main_loop.h"
#include "core/startup.h"

namespace iconbook {

void RunLauncher() {
  StartUp();
  MainLoop();
  Shutdown();
}

}  // namespace iconbook
