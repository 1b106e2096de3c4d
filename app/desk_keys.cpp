/*
 * A key runs down a chain of handlers, and the first that answers ends the chain: the kiosk, an
 * open pull-down, the find line, the action table, then the switch over named keys. The kiosk is
 * asked first so that its exit chord works even under an open menu.
 */
#include "app/desk_keys.h"

#include "app/dispatch.h"
#include "app/kiosk.h"
#include "app/menu_keys.h"
#include "app/session.h"
#include "app/type_to_find.h"
#include "commands/action_table.h"
#include "commands/launch.h"
#include "desk/focus_frame.h"
#include "desk/pull_down.h"

namespace iconbook {

namespace {

void FocusNextIcon(Session& s) {
  if (s.desk.page.IconCount == 0) return;
  // With five icons, no focus (0) gives 0 % 5 + 1 = 1, and icon 5 gives 5 % 5 + 1 = 1, round to
  // the start.
  FocusIcon(s.desk, FocusedIcon(s.desk) % s.desk.page.IconCount + 1);
}

}  // namespace

Next DeskKey(Session& s, KeyPress key) {
  if (const std::optional<Next> kiosk = KioskKey(s, key)) return *kiosk;
  if (PullDownOnScreen(s.desk)) return PullDownKey(s, key);
  if (const std::optional<Next> found = FindKey(s, key)) return *found;
  if (const Action* action = ActionOfKey(key)) return RunAction(s.parts, *action);
  const auto named = key.named();
  if (!named) return Next::Stay;
  switch (*named) {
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
    case Key::F10:
      ClearFocus(s.desk);
      OpenMenuByKey(s, 1);
      return Next::Stay;
    default:
      return Next::Stay;
  }
}

void EndKeyboardUse(Session& s) {
  EndFind(s);
  ClearFocus(s.desk);
}

}  // namespace iconbook
