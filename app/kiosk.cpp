/*
 * Holds a kiosk to the actions flagged in_kiosk, from two sides. KeepKioskMenus rebuilds the
 * desk's menu tables once they are read, and KioskKey filters keys before DeskKey tries anything
 * else.
 */
#include "app/kiosk.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/session.h"
#include "commands/action_table.h"
#include "commands/launch.h"
#include "desk/desk.h"
#include "desk/pull_down.h"

namespace iconbook {

void KeepKioskMenus(Desk& desk) {
  // Menus count from 1, so entry 0 is carried over as a placeholder and the new MenuCount is the
  // size less one.
  std::vector<std::vector<std::string>> kept(1, desk.MenuText[0]);
  std::vector<std::int16_t> counts(1, 0);
  for (int m = 1; m <= desk.MenuCount; ++m) {
    const auto& texts = desk.MenuText[static_cast<std::size_t>(m)];
    std::vector<std::string> menu(texts.size());
    menu[0] = texts[0];
    std::int16_t count = 0;
    for (int j = 1; j <= desk.MenuItemCount[static_cast<std::size_t>(m)]; ++j) {
      const std::string& item = texts[static_cast<std::size_t>(j)];
      const Action* action = FindAction(item);
      // Kept items close up: if items 1 and 3 of three are offered, they land in 1 and 2, and
      // count ends at 2.
      if (action != nullptr && action->in_kiosk) menu[static_cast<std::size_t>(++count)] = item;
    }
    if (count == 0) continue;
    kept.push_back(menu);
    counts.push_back(count);
  }
  desk.MenuText = kept;
  desk.MenuItemCount = counts;
  desk.MenuCount = static_cast<std::int16_t>(kept.size() - 1);
  desk.MenuColumn.assign(kept.size(), 0);
}

std::optional<Next> KioskKey(Session& s, KeyPress key) {
  if (!s.desk.kiosk) return std::nullopt;
  if (key.SameChord(kKioskExitChord)) {
    if (PullDownOnScreen(s.desk)) ClosePullDown(s.desk);
    return Farewell(s.parts);
  }
  // An open menu gets the key from PullDownKey instead, since its items are already filtered.
  if (PullDownOnScreen(s.desk)) return std::nullopt;
  if (const Action* action = ActionOfKey(key); action != nullptr && !action->in_kiosk)
    return Next::Stay;
  return std::nullopt;
}

}  // namespace iconbook
