#include "app/dispatch.h"

#include "commands/action_table.h"
#include "desk/desk_session.h"
#include "desk/pull_down.h"
#include "dialogs/questions.h"

namespace iconbook {

Next DispatchCommand(DeskSession& s, const std::string& text) {
  const Action* action = FindAction(text);
  if (action == nullptr) return Next::Stay;
  ClosePullDown(s);
  return RunAction(s, *action);
}

std::optional<Next> ChooseMenuItem(DeskSession& s, int m, int j) {
  const std::string text = s.MenuText[static_cast<std::size_t>(m)][static_cast<std::size_t>(j)];
  if (j == 0 || FindAction(text) != nullptr) return DispatchCommand(s, text);
  ClosePullDown(s);
  // A menu file written for another version, or mistyped: told once, not at every choice.
  if (!s.unknown_item_told) {
    s.unknown_item_told = true;
    ShowNotice(s, "jot.mnu names a command this launcher does not know: \"" + text + "\".");
  }
  return std::nullopt;
}

}  // namespace iconbook
