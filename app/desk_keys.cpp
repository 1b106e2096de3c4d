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
  Saved(s.parts, [&] { return SavePage(s.book, s.desk.page); });
  const int page = target(s);
  return page != s.desk.page.CurrentPage ? TurnPage(s, page - s.desk.page.CurrentPage) : Next::Stay;
}

void FocusNextIcon(Session& s) {
  if (s.desk.page.IconCount == 0) return;
  FocusIcon(s.desk, FocusedIcon(s.desk) % s.desk.page.IconCount + 1);
}

}  // namespace

Next DeskKey(Session& s, KeyPress key) {
  if (PullDownOnScreen(s.desk)) return PullDownKey(s, key);
  if (const std::optional<Next> found = FindKey(s, key)) return *found;
  const auto named = key.named();
  if (!named) return Next::Stay;
  switch (*named) {
    case Key::PgDn:
    case Key::Right:
    case Key::WheelDown:
      return TurnToPageByKey(s, [](const Session& at) { return at.desk.page.CurrentPage + 1; });
    case Key::PgUp:
    case Key::Left:
    case Key::WheelUp:
      return TurnToPageByKey(s, [](const Session& at) { return at.desk.page.CurrentPage - 1; });
    case Key::Home:
      return TurnToPageByKey(s, [](const Session&) { return 1; });
    case Key::End:
      return TurnToPageByKey(s, [](const Session& at) { return at.desk.page.PageCount + 0; });
    case Key::Tab:
      FocusNextIcon(s);
      return Next::Stay;
    case Key::Enter:
      if (const int i = FocusedIcon(s.desk); i != 0) {
        ClearFocus(s.desk);
        return LaunchIcon(s.parts, i);
      }
      return Next::Stay;
    case Key::Esc:
      ClearFocus(s.desk);
      return Next::Stay;
    case Key::Undo:
      ClearFocus(s.desk);
      return UndoCommand(s.parts);
    case Key::Redo:
      ClearFocus(s.desk);
      return RedoCommand(s.parts);
    case Key::F10:
      ClearFocus(s.desk);
      OpenMenuByKey(s, 1);
      return Next::Stay;
    case Key::F1:
      return HelpCommand(s.parts);
    default:
      return Next::Stay;
  }
}

void EndKeyboardUse(Session& s) {
  EndFind(s);
  ClearFocus(s.desk);
}

}  // namespace iconbook
