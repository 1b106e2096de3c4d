#include "app/desk_keys.h"

#include "app/main_loop.h"
#include "app/menu_keys.h"
#include "app/type_to_find.h"
#include "base/state.h"
#include "book/book_file.h"
#include "commands/book_saving.h"
#include "commands/launch.h"
#include "desk/focus_frame.h"
#include "desk/pull_down.h"
#include "platform/keys.h"

namespace iconbook {

namespace {

// Saves the page, then shows page `page` when it is another page of the book.
void TurnToPageByKey(int page) {
  Saved(SavePage());
  if (page != state.CurrentPage) TurnPage(page - state.CurrentPage);
}

void FocusNextIcon() {
  if (state.IconCount == 0) return;
  FocusIcon(FocusedIcon() % state.IconCount + 1);
}

}  // namespace

void DeskKey(const std::string& key) {
  if (PullDownOnScreen()) return PullDownKey(key);
  if (FindKey(key)) return;
  const auto named = KeyOfCode(key);
  if (!named) return;
  switch (*named) {
    case Key::PgDn:
    case Key::Right:
      return TurnToPageByKey(state.CurrentPage + 1);
    case Key::PgUp:
    case Key::Left:
      return TurnToPageByKey(state.CurrentPage - 1);
    case Key::Home:
      return TurnToPageByKey(1);
    case Key::End:
      return TurnToPageByKey(state.PageCount);
    case Key::Tab:
      return FocusNextIcon();
    case Key::Enter:
      if (const int i = FocusedIcon(); i != 0) {
        ClearFocus();
        LaunchIcon(i);
      }
      return;
    case Key::Esc:
      return ClearFocus();
    case Key::F10:
      ClearFocus();
      // A pull-down left open by a page turn is no longer on the screen: nothing to put back.
      state.OpenMenu = 0;
      return OpenMenuByKey(1);
    default:
      return;
  }
}

void EndKeyboardUse() {
  EndFind();
  ClearFocus();
}

}  // namespace iconbook
