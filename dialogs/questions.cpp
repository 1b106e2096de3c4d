#include "dialogs/questions.h"

#include "dialogs/message_box.h"
#include "platform/channels.h"
#include "platform/commands.h"

namespace iconbook {

void WriteJunk(const std::vector<std::string>& lines) {
  const int out = FreeChannel();
  OpenChannel("junk", out, ChannelMode::Output);
  for (const auto& line : lines) WriteLine(out, line);
  CloseChannel(out);
}

void ShowNotice(const std::string& message) {
  RunCommand(CommandForm::Echo, "okay.pic", "junk");
  ShowMessage("junk", 1, message);
}

bool AskYesNo(const std::string& question) {
  WriteJunk({"yes.pic", "no.pic"});
  return ShowMessage("junk", 2, question) == 1;
}

bool AskOkayCancel(const std::string& question) {
  WriteJunk({"okay.pic", "cancel.pic"});
  return ShowMessage("junk", 2, question) == 1;
}

}  // namespace iconbook
