#include "app/desk_keys.h"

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
  if (s.IconCount == 0) return;
  FocusIcon(s, FocusedIcon(s) % s.IconCount + 1);
}

}  // namespace

Next DeskKey(Session& s, KeyPress key) {
  if (PullDownOnScreen(s)) return PullDownKey(s, key);
  if (const std::optional<Next> found = FindKey(s, key)) return *found;
  if (const Action* action = ActionOfKey(key)) return RunAction(s, *action);
  const auto named = key.named();
  if (!named) return Next::Stay;
  switch (*named) {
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
    case Key::F10:
      ClearFocus(s);
      OpenMenuByKey(s, 1);
      return Next::Stay;
    default:
      return Next::Stay;
  }
}

void EndKeyboardUse(Session& s) {
  EndFind(s);
  ClearFocus(s);
}

}  // namespace iconbook
