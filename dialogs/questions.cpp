#include "dialogs/questions.h"

#include "console/console.h"
#include "dialogs/message_box.h"
#include "machine/channels.h"
#include "machine/commands.h"

namespace iconbook {

void WriteJunk(Console& s, const std::vector<std::string>& lines) {
  const int out = FreeChannel(s.machine);
  OpenChannel(s.machine, "junk", out, ChannelMode::Output);
  for (const auto& line : lines) WriteLine(s.machine, out, line);
  CloseChannel(s.machine, out);
}

void ShowNotice(Console& s, const std::string& message) {
  RunCommand(s.machine, CommandForm::Echo, "okay.pic", "junk");
  ShowFittedMessage(s, "junk", 1, message);
}

bool AskYesNo(Console& s, const std::string& question) {
  WriteJunk(s, {"yes.pic", "no.pic"});
  return ShowFittedMessage(s, "junk", 2, question) == 1;
}

bool AskOkayCancel(Console& s, const std::string& question) {
  WriteJunk(s, {"okay.pic", "cancel.pic"});
  return ShowFittedMessage(s, "junk", 2, question) == 1;
}

}  // namespace iconbook
