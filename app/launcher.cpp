#include "app/launcher.h"

#include <vector>

#include "app/main_loop.h"
#include "app/startup.h"
#include "base/text.h"
#include "book/book_file.h"
#include "dialogs/questions.h"
#include "platform/channels.h"
#include "platform/double_click_time.h"
#include "runner/pending_notice.h"

namespace iconbook {

namespace {

// At start-up, in the desk: shows each kept notice with the okay button, then none is left.
void ShowPendingNotices() {
  if (!FileExists(kPendingNoticeFile)) return;
  std::vector<std::string> notices;
  const int channel = FreeChannel();
  OpenChannel(kPendingNoticeFile, channel, ChannelMode::Input);
  while (!AtEnd(channel)) {
    const std::string line = Trim(ReadLine(channel));
    if (!line.empty()) notices.push_back(line);
  }
  CloseChannel(channel);
  // Gone before it is shown: a launcher that ends meanwhile does not show it again.
  DeleteFile(kPendingNoticeFile);
  for (const std::string& notice : notices) ShowNotice(notice);
}

}  // namespace

void RunLauncher() {
  TakeDoubleClickTimeFromEnvironment();
  StartUp();
  // What the relaunch cycle could not run last time is told now, once.
  ShowPendingNotices();
  MainLoop();
  Shutdown();
}

}  // namespace iconbook
