/*
 * Turns the text of a menu item into an action through FindAction, whose null answer means that no
 * action has that name.
 */
#include "app/dispatch.h"

#include "app/session.h"
#include "commands/action_table.h"
#include "desk/desk.h"
#include "desk/pull_down.h"
#include "dialogs/questions.h"

namespace iconbook {

Next DispatchCommand(Session& s, const std::string& text) {
  const Action* action = FindAction(text);
  if (action == nullptr) return Next::Stay;
  ClosePullDown(s.desk);
  return RunAction(s.parts, *action);
}

std::optional<Next> ChooseMenuItem(Session& s, int m, int j) {
  // A copy, because the notice still needs the text after the pull-down is closed.
  const std::string text =
      s.desk.MenuText[static_cast<std::size_t>(m)][static_cast<std::size_t>(j)];
  // Item 0 skips the notice: when the title names no action, DispatchCommand returns Stay and
  // leaves the pull-down open.
  if (j == 0 || FindAction(text) != nullptr) return DispatchCommand(s, text);
  ClosePullDown(s.desk);
  // A menu file written for another version, or mistyped: told once, not at every choice.
  if (!s.desk.unknown_item_told) {
    s.desk.unknown_item_told = true;
    ShowNotice(s.console, "jot.mnu names a command this launcher does not know: \"" + text + "\".");
  }
  return std::nullopt;
}

}  // namespace iconbook
