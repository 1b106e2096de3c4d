#include "app/menu_keys.h"

#include "app/dispatch.h"
#include "commands/help.h"
#include "desk/desk_session.h"
#include "desk/pull_down.h"
#include "platform/pointer.h"

namespace iconbook {

namespace {

int ItemCount(const SharedState& s, int m) {
  return s.MenuItemCount[static_cast<std::size_t>(m)];
}

// The neighbour of m, step -1 or +1, round the bar.
int NeighbourMenu(const SharedState& s, int m, int step) {
  return (m - 1 + step + s.MenuCount) % s.MenuCount + 1;
}

void MoveHighlight(DeskSession& s, int step) {
  const int n = ItemCount(s, s.OpenMenu);
  if (n == 0) return;
  const int j = HighlightedItem(s);
  if (j == 0)
    HighlightItem(s, step > 0 ? 1 : n);
  else
    HighlightItem(s, (j - 1 + step + n) % n + 1);
}

}  // namespace

void OpenMenuByKey(DeskSession& s, int m) {
  if (m < 1 || m > s.MenuCount) return;
  s.OpenMenu = static_cast<std::int16_t>(m);
  TogglePointer(s);
  DrawPullDown(s, m);
  TogglePointer(s);
  if (ItemCount(s, m) > 0) HighlightItem(s, 1);
}

Next PullDownKey(DeskSession& s, KeyPress key) {
  const auto named = key.named();
  if (!named) return Next::Stay;
  const int m = s.OpenMenu;
  switch (*named) {
    case Key::Esc:
    case Key::F10:
      ClosePullDown(s);
      break;
    case Key::F1:
      ClosePullDown(s);
      return HelpCommand(s);
    case Key::Left:
    case Key::Right:
      ClosePullDown(s);
      OpenMenuByKey(s, NeighbourMenu(s, m, *named == Key::Left ? -1 : +1));
      break;
    case Key::Up:
      MoveHighlight(s, -1);
      break;
    case Key::Down:
      MoveHighlight(s, +1);
      break;
    case Key::Enter:
      if (const int j = HighlightedItem(s); j != 0)
        return ChooseMenuItem(s, m, j).value_or(Next::Stay);
      break;
    default:
      break;
  }
  return Next::Stay;
}

}  // namespace iconbook
