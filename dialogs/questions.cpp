/*
 * Asks through message boxes whose button pictures are read from one shared scratch file, so each
 * function rewrites that file just before opening its box.
 */
#include "dialogs/questions.h"

#include "base/desk_files.h"
#include "console/console.h"
#include "dialogs/message_box.h"
#include "machine/channels.h"
#include "machine/commands.h"

namespace iconbook {

void WriteJunk(Console& s, const std::vector<std::string>& lines) {
  const int out = FreeChannel(s.machine);
  OpenChannel(s.machine, kScratchFile, out, ChannelMode::Output);
  for (const auto& line : lines) WriteLine(s.machine, out, line);
  CloseChannel(s.machine, out);
}

void ShowNotice(Console& s, const std::string& message) {
  RunCommand(s.machine, CommandForm::Echo, "okay.pic", kScratchFile);
  ShowFittedMessage(s, kScratchFile, 1, message);
}

bool AskYesNo(Console& s, const std::string& question) {
  // The order here numbers the buttons: yes is 1, so the comparison gives true, while Esc answers
  // with the last, 2, and counts as no.
  WriteJunk(s, {"yes.pic", "no.pic"});
  return ShowFittedMessage(s, kScratchFile, 2, question) == 1;
}

bool AskOkayCancel(Console& s, const std::string& question) {
  WriteJunk(s, {"okay.pic", "cancel.pic"});
  return ShowFittedMessage(s, kScratchFile, 2, question) == 1;
}

}  // namespace iconbook
