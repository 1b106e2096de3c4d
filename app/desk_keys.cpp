/*
 * Decides what one key does on the desk by offering it to handlers in turn. An open pull-down
 * takes it outright, then the find line may claim it, and a named key that neither took reaches
 * the switch. The result goes back to the caller, so a page turn here only sets the page number
 * and asks for the reload.
 */
#include "app/desk_keys.h"

#include "app/main_loop.h"
#include "app/menu_keys.h"
#include "app/session.h"
#include "app/type_to_find.h"
#include "book/book_file.h"
#include "commands/book_saving.h"
#include "commands/help.h"
#include "commands/launch.h"
#include "commands/undo_commands.h"
#include "desk/focus_frame.h"
#include "desk/pull_down.h"

namespace iconbook {

namespace {

// Saves the page, then shows the page the key names when it is another page of the book: named
// after the save, which may have found the page at a new place in a book changed elsewhere.
Next TurnToPageByKey(Session& s, int (*target)(const Session&)) {
  Saved(s, [&] { return SavePage(s); });
  const int page = target(s);
  // On the last page of 5, PgDn names page 6: the save has run, but TurnPage refuses the step and
  // nothing reloads.
  return page != s.CurrentPage ? TurnPage(s, page - s.CurrentPage) : Next::Stay;
}

void FocusNextIcon(Session& s) {
  // With no icons the remainder below would divide by zero.
  if (s.IconCount == 0) return;
  // Of 5 icons, 5 % 5 + 1 wraps to 1; no focus, 0, also gives 1.
  FocusIcon(s, FocusedIcon(s) % s.IconCount + 1);
}

}  // namespace

Next DeskKey(Session& s, KeyPress key) {
  if (PullDownOnScreen(s)) return PullDownKey(s, key);
  if (const std::optional<Next> found = FindKey(s, key)) return *found;
  const auto named = key.named();
  if (!named) return Next::Stay;
  switch (*named) {
    case Key::PgDn:
    case Key::Right:
    case Key::WheelDown:
      return TurnToPageByKey(s, [](const Session& at) { return at.CurrentPage + 1; });
    case Key::PgUp:
    case Key::Left:
    case Key::WheelUp:
      return TurnToPageByKey(s, [](const Session& at) { return at.CurrentPage - 1; });
    case Key::Home:
      return TurnToPageByKey(s, [](const Session&) { return 1; });
    case Key::End:
      // Adding 0 makes the 16-bit count an int, which the lambda must return to convert to the
      // function pointer.
      return TurnToPageByKey(s, [](const Session& at) { return at.PageCount + 0; });
    case Key::Tab:
      FocusNextIcon(s);
      return Next::Stay;
    case Key::Enter:
      if (const int i = FocusedIcon(s); i != 0) {
        ClearFocus(s);
        return LaunchIcon(s, i);
      }
      return Next::Stay;
    case Key::Esc:
      ClearFocus(s);
      return Next::Stay;
    case Key::Undo:
      ClearFocus(s);
      return UndoCommand(s);
    case Key::Redo:
      ClearFocus(s);
      return RedoCommand(s);
    case Key::F10:
      ClearFocus(s);
      OpenMenuByKey(s, 1);
      return Next::Stay;
    case Key::F1:
      return HelpCommand(s);
    default:
      return Next::Stay;
  }
}

void EndKeyboardUse(Session& s) {
  EndFind(s);
  ClearFocus(s);
}

}  // namespace iconbook
