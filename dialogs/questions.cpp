/*
 * Each question rewrites the shared junk file just before its message box reads it, so the order
 * of the names there decides which number each button answers with.
 */
#include "dialogs/questions.h"

#include "dialogs/message_box.h"
#include "platform/channels.h"
#include "platform/commands.h"

namespace iconbook {

void WriteJunk(PlatformSession& s, const std::vector<std::string>& lines) {
  const int out = FreeChannel(s);
  OpenChannel(s, "junk", out, ChannelMode::Output);
  for (const auto& line : lines) WriteLine(s, out, line);
  CloseChannel(s, out);
}

void ShowNotice(PlatformSession& s, const std::string& message) {
  RunCommand(s, CommandForm::Echo, "okay.pic", "junk");
  ShowFittedMessage(s, "junk", 1, message);
}

bool AskYesNo(PlatformSession& s, const std::string& question) {
  WriteJunk(s, {"yes.pic", "no.pic"});
  // Yes is listed first, so Enter counts as yes; Esc answers 2, the last button, and gives false.
  return ShowFittedMessage(s, "junk", 2, question) == 1;
}

bool AskOkayCancel(PlatformSession& s, const std::string& question) {
  WriteJunk(s, {"okay.pic", "cancel.pic"});
  return ShowFittedMessage(s, "junk", 2, question) == 1;
}

}  // namespace iconbook
