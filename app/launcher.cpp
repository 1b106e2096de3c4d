#include "app/launcher.h"

#include "app/main_loop.h"
#include "app/startup.h"
#include "platform/double_click_time.h"

namespace iconbook {

void RunLauncher() {
  TakeDoubleClickTimeFromEnvironment();
  StartUp();
  MainLoop();
  Shutdown();
}

}  // namespace iconbook
