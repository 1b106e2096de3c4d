/*
 * Drives the pull-downs from the keyboard, with OpenMenu and the highlighted item as the state
 * between keys. Menus and items both count from 1, and 0 means none. Moving sideways closes one
 * pull-down and opens the next.
 */
#include "app/menu_keys.h"

#include "app/dispatch.h"
#include "app/session.h"
#include "commands/help.h"
#include "desk/desk.h"
#include "desk/pull_down.h"
#include "input/pointer.h"

namespace iconbook {

namespace {

int ItemCount(const Desk& desk, int m) {
  return desk.MenuItemCount[static_cast<std::size_t>(m)];
}

// The neighbour of m, step -1 or +1, round the bar.
int NeighbourMenu(const Desk& desk, int m, int step) {
  // Adding MenuCount keeps the left side of % from going negative: with four menus, Left from 1
  // gives (0 - 1 + 4) % 4 + 1 = 4, and Right from 4 gives 8 % 4 + 1 = 1.
  return (m - 1 + step + desk.MenuCount) % desk.MenuCount + 1;
}

void MoveHighlight(Session& s, int step) {
  const int n = ItemCount(s.desk, s.desk.OpenMenu);
  if (n == 0) return;
  const int j = HighlightedItem(s.desk);
  // With nothing marked, Down starts at the first item and Up at the last.
  if (j == 0)
    HighlightItem(s.desk, step > 0 ? 1 : n);
  else
    HighlightItem(s.desk, (j - 1 + step + n) % n + 1);
}

}  // namespace

void OpenMenuByKey(Session& s, int m) {
  if (m < 1 || m > s.desk.MenuCount) return;
  s.desk.OpenMenu = static_cast<std::int16_t>(m);
  TogglePointer(s.console.input);
  DrawPullDown(s.desk, m);
  TogglePointer(s.console.input);
  if (ItemCount(s.desk, m) > 0) HighlightItem(s.desk, 1);
}

Next PullDownKey(Session& s, KeyPress key) {
  const auto named = key.named();
  if (!named) return Next::Stay;
  // Read before any case closes the pull-down, so that Left and Right still count from the menu
  // that was open.
  const int m = s.desk.OpenMenu;
  switch (*named) {
    case Key::Esc:
    case Key::F10:
      ClosePullDown(s.desk);
      break;
    case Key::F1:
      ClosePullDown(s.desk);
      return HelpCommand(s.parts);
    case Key::Left:
    case Key::Right:
      ClosePullDown(s.desk);
      OpenMenuByKey(s, NeighbourMenu(s.desk, m, *named == Key::Left ? -1 : +1));
      break;
    case Key::Up:
      MoveHighlight(s, -1);
      break;
    case Key::Down:
      MoveHighlight(s, +1);
      break;
    case Key::Enter:
      if (const int j = HighlightedItem(s.desk); j != 0)
        return ChooseMenuItem(s, m, j).value_or(Next::Stay);
      break;
    default:
      break;
  }
  return Next::Stay;
}

}  // namespace iconbook
