#include "commands/check_book.h"

#include <string>
#include <vector>

#include "base/desk_files.h"
#include "book/kept_book.h"
#include "commands/book_saving.h"
#include "commands/command_parts.h"
#include "console/console.h"
#include "desk/desk.h"
#include "desk/page_shown.h"
#include "dialogs/details_beside.h"
#include "dialogs/list_chooser.h"
#include "dialogs/questions.h"
#include "machine/channels.h"
#include "runner/icon_check.h"

namespace iconbook {

Next CheckTheBook(CommandParts& s) {
  Saved(s, [&] { return SavePage(s.book, s.desk.page); });
  const std::vector<BrokenIcon> broken = BrokenIconsOfTheBook(s.checked, s.book);
  if (broken.empty()) {
    ShowNotice(s.console, "Every icon's program, directory and picture were found.");
    // Drawn again, so that a mark this look no longer finds goes.
    return Next::ReloadPage;
  }
  // The list shows where each icon is and what it starts; the box beside it says what is wrong.
  std::vector<std::string> details;
  const int out = FreeChannel(s.console.machine);
  OpenChannel(s.console.machine, kScratchFile, out, ChannelMode::Output);
  for (const BrokenIcon& icon : broken) {
    const std::string place = icon.title + ": " + icon.program;
    WriteLine(s.console.machine, out, place);
    details.push_back(place + ": " + icon.why);
  }
  CloseChannel(s.console.machine, out);
  DetailsBeside beside(s.console, details);
  const ListChoice choice = ChooseEntry(s.console, kScratchFile, &beside);
  if (choice.number == 0) return Next::ReloadPage;
  const BrokenIcon& chosen = broken[static_cast<std::size_t>(choice.number - 1)];
  TurnTo(s.desk, chosen.page);
  s.desk.frame_on_reload = chosen.icon;
  return Next::ReloadPage;
}

}  // namespace iconbook
