/*
 * Turns menu texts into screen points on the grid the pull-downs are drawn on, 8 pixels a column
 * and 16 a row. Slot 0 of a menu's texts is its title, and items count from 1.
 */
#include "desk/menu_places.h"

#include "console/console.h"
#include "desk/desk.h"

namespace iconbook {

namespace {

int FindMenu(const Desk& desk, const std::string& title) {
  for (int m = 1; m <= desk.MenuCount; ++m)
    if (desk.MenuText[static_cast<std::size_t>(m)][0] == title) return m;
  return 0;
}

}  // namespace

std::optional<MenuPlace> MenuTitlePlace(const Desk& desk, const std::string& title) {
  const int m = FindMenu(desk, title);
  // Entry m is needed too, because the next title's column ends this one: columns 3 and 9 give x
  // 24 to 71, middle 47.
  if (m == 0 || desk.MenuColumn.size() <= static_cast<std::size_t>(m)) return std::nullopt;
  const int left = 8 * desk.MenuColumn[static_cast<std::size_t>(m - 1)];
  const int right = 8 * desk.MenuColumn[static_cast<std::size_t>(m)] - 1;
  return MenuPlace{(left + right) / 2, 8};
}

std::optional<MenuPlace> MenuItemPlace(const Desk& desk, const std::string& title,
                                       const std::string& item) {
  const int m = FindMenu(desk, title);
  if (m == 0) return std::nullopt;
  const auto& texts = desk.MenuText[static_cast<std::size_t>(m)];
  // Item 2 under column 3 gives x 28 and y 40, inside the row from y 32 to 47.
  for (int j = 1; j <= desk.MenuItemCount[static_cast<std::size_t>(m)]; ++j)
    if (texts[static_cast<std::size_t>(j)] == item)
      return MenuPlace{8 * desk.MenuColumn[static_cast<std::size_t>(m - 1)] + 4, 16 * j + 8};
  return std::nullopt;
}

}  // namespace iconbook
