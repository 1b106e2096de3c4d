#include "app/launcher.h"

#include "app/main_loop.h"
#include "app/session.h"
#include "app/startup.h"
#include "dialogs/questions.h"
#include "platform/double_click_time.h"
#include "runner/launch_failure.h"
#include "runner/pending_notice.h"

namespace iconbook {

void RunLauncher(Session& s) {
  s.double_click_seconds = DoubleClickSecondsFromEnvironment();
  StartUp(s);
  // What the relaunch cycle could not run last time is told now, once.
  // A line of a notice file, however long, is cut to fit the box rather than end the start.
  for (const std::string& notice : TakePendingNotices())
    ShowNotice(s, ShownName(notice, kMessageMax));
  MainLoop(s);
  Shutdown(s);
}

}  // namespace iconbook
