#include "app/menu_keys.h"

#include "app/dispatch.h"
#include "base/state.h"
#include "desk/pull_down.h"
#include "platform/keys.h"
#include "platform/pointer.h"

namespace iconbook {

namespace {

int ItemCount(int m) {
  return state.MenuItemCount[static_cast<std::size_t>(m)];
}

// The neighbour of m, step -1 or +1, round the bar.
int NeighbourMenu(int m, int step) {
  return (m - 1 + step + state.MenuCount) % state.MenuCount + 1;
}

void MoveHighlight(int step) {
  const int n = ItemCount(state.OpenMenu);
  if (n == 0) return;
  const int j = HighlightedItem();
  if (j == 0)
    HighlightItem(step > 0 ? 1 : n);
  else
    HighlightItem((j - 1 + step + n) % n + 1);
}

}  // namespace

void OpenMenuByKey(int m) {
  if (m < 1 || m > state.MenuCount) return;
  state.OpenMenu = static_cast<std::int16_t>(m);
  TogglePointer();
  DrawPullDown(m);
  TogglePointer();
  if (ItemCount(m) > 0) HighlightItem(1);
}

void PullDownKey(const std::string& key) {
  const auto named = KeyOfCode(key);
  if (!named) return;
  const int m = state.OpenMenu;
  switch (*named) {
    case Key::Esc:
    case Key::F10:
      ClosePullDown();
      break;
    case Key::Left:
    case Key::Right:
      ClosePullDown();
      OpenMenuByKey(NeighbourMenu(m, *named == Key::Left ? -1 : +1));
      break;
    case Key::Up:
      MoveHighlight(-1);
      break;
    case Key::Down:
      MoveHighlight(+1);
      break;
    case Key::Enter:
      if (const int j = HighlightedItem(); j != 0) {
        const std::string item =
            state.MenuText[static_cast<std::size_t>(m)][static_cast<std::size_t>(j)];
        DispatchCommand(item);
      }
      break;
    default:
      break;
  }
}

}  // namespace iconbook
