#include "commands/check_book.h"

#include <string>
#include <vector>

#include "commands/book_saving.h"
#include "desk/desk_session.h"
#include "dialogs/details_beside.h"
#include "dialogs/list_chooser.h"
#include "dialogs/questions.h"
#include "machine/channels.h"
#include "runner/icon_check.h"

namespace iconbook {

Next CheckTheBook(DeskSession& s) {
  Saved(s, [&] { return SavePage(s); });
  const std::vector<BrokenIcon> broken = BrokenIconsOfTheBook(s);
  if (broken.empty()) {
    ShowNotice(s, "Every icon's program, directory and picture were found.");
    // Drawn again, so that a mark this look no longer finds goes.
    return Next::ReloadPage;
  }
  // The list shows where each icon is and what it starts; the box beside it says what is wrong.
  std::vector<std::string> details;
  const int out = FreeChannel(s.machine);
  OpenChannel(s.machine, "junk", out, ChannelMode::Output);
  for (const BrokenIcon& icon : broken) {
    const std::string place = icon.title + ": " + icon.program;
    WriteLine(s.machine, out, place);
    details.push_back(place + ": " + icon.why);
  }
  CloseChannel(s.machine, out);
  DetailsBeside beside(s, details);
  const ListChoice choice = ChooseEntry(s, "junk", &beside);
  if (choice.number == 0) return Next::ReloadPage;
  const BrokenIcon& chosen = broken[static_cast<std::size_t>(choice.number - 1)];
  s.CurrentPage = static_cast<std::int16_t>(chosen.page);
  s.frame_on_reload = chosen.icon;
  return Next::ReloadPage;
}

}  // namespace iconbook
