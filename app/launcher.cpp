#include "app/launcher.h"

#include "app/main_loop.h"
#include "app/startup.h"
#include "launch/pending_notice.h"
#include "platform/double_click_time.h"

namespace iconbook {

void RunLauncher() {
  TakeDoubleClickTimeFromEnvironment();
  StartUp();
  // What the relaunch cycle could not run last time is told now, once.
  ShowPendingNotices();
  MainLoop();
  Shutdown();
}

}  // namespace iconbook
