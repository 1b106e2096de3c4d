/*
 * Takes an icon off one page of the book and puts it on another, then has the desk reload. The
 * menu and the keys meet in MoveShownIcon, which saves the page shown before it looks up the
 * target, because that save can renumber the pages. A finished drag skips this step, since the
 * page shown is already its target. Both routes end in Move, which turns the desk only once the
 * write has succeeded.
 */
#include "commands/icon_moves.h"

#include "base/desk_files.h"
#include "book/book_file.h"
#include "book/icon_move.h"
#include "book/kept_book.h"
#include "commands/book_saving.h"
#include "commands/command_parts.h"
#include "commands/icon_commands.h"
#include "commands/page_commands.h"
#include "commands/page_turns.h"
#include "console/console.h"
#include "desk/desk.h"
#include "desk/focus_frame.h"
#include "desk/page_shown.h"
#include "dialogs/list_chooser.h"
#include "dialogs/questions.h"

namespace iconbook {

namespace {

constexpr std::int16_t kPlaceOfMovedIcon = 100;
constexpr const char* kMoveLabel = "Move an Icon to Page";

// Writes the move, tells what kept it from being made, and shows the page it went to, with the
// icon framed there when `framed`.
Next Move(CommandParts& s, const IconMove& move, bool framed) {
  const ChangeNamed named(s.book, kMoveLabel);
  // Declared outside the lambda because Saved takes only the write result, while the outcome and
  // the new page number are needed afterwards.
  Moved moved;
  if (!Saved(s, [&] {
        moved = MoveIconToPage(s.book, s.desk.page, move);
        return moved.written;
      }))
    return Next::ReloadPage;
  if (moved.outcome == MoveOutcome::PageGone) {
    ShowNotice(s.console, "The book no longer has the page \"" + move.to.title +
                              "\": the icon stays where it was.");
    return Next::ReloadPage;
  }
  if (moved.outcome == MoveOutcome::PageFull) {
    ShowNotice(s.console, "That page holds as many icons as it can.");
    return Next::ReloadPage;
  }
  if (moved.to > 0) TurnTo(s.desk, moved.to);
  // First on its new page.
  if (framed) s.desk.frame_on_reload = 1;
  return Next::ReloadPage;
}

Next MoveFramedIcon(CommandParts& s, int step) {
  const int framed = FocusedIcon(s.desk);
  if (framed == 0) return step > 0 ? NextPage(s) : PreviousPage(s);
  // No wrapping at the ends: from page 1 a step of -1 gives 0, and the icon stays.
  const int to = s.desk.page.CurrentPage + step;
  if (to < 1 || to > s.desk.page.PageCount) return Next::Stay;
  return MoveShownIcon(s, framed, to, kPlaceOfMovedIcon, kPlaceOfMovedIcon);
}

}  // namespace

Next MoveShownIcon(CommandParts& s, int i, int to, std::int16_t x, std::int16_t y) {
  if (i < 1 || i > s.desk.page.IconCount) return Next::Stay;
  // The icon as the user sees it, which the save makes the book's too.
  const StoredIcon icon = TableIcon(s.desk.page, i);
  const PageNamed from{s.desk.page.CurrentPage, s.desk.page.PageTitle};
  if (!Saved(s, [&] { return SavePage(s.book, s.desk.page); })) return Next::ReloadPage;
  // Named in the book as it is now, which the save may have caught up with.
  const int shift = s.desk.page.CurrentPage - from.number;
  const PageNamed target = PageNumbered(s.book, to + shift);
  // The save has already run, so even with nothing to move the page is reloaded.
  if (target.number == 0 || target.number == s.desk.page.CurrentPage) return Next::ReloadPage;
  return Move(s, {icon, {s.desk.page.CurrentPage, s.desk.page.PageTitle}, target, x, y}, true);
}

Next MoveIconToPageCommand(CommandParts& s) {
  const int chosen = ChooseIcon(s);
  if (chosen == 0) return Next::Stay;
  // Must follow ChooseIcon, which fills the same scratch file with its own list.
  WritePageList(s);
  const int page = ChooseEntry(s.console, kScratchFile).number;
  if (page == 0 || page == s.desk.page.CurrentPage) return Next::Stay;
  return MoveShownIcon(s, chosen, page, kPlaceOfMovedIcon, kPlaceOfMovedIcon);
}

Next MoveFramedIconToNextPage(CommandParts& s) {
  return MoveFramedIcon(s, +1);
}

Next MoveFramedIconToPreviousPage(CommandParts& s) {
  return MoveFramedIcon(s, -1);
}

Next DropCarriedIcon(CommandParts& s, const StoredIcon& icon, int from, const std::string& title,
                     std::int16_t x, std::int16_t y) {
  return Move(s, {icon, {from, title}, {s.desk.page.CurrentPage, s.desk.page.PageTitle}, x, y},
              false);
}

}  // namespace iconbook
