#pragma once
// Where the menus stand on the screen, found by their texts: the middle of a title on the menu
// bar, and a point inside an item of that title's pull-down. Scripts press there.

#include <optional>
#include <string>

namespace iconbook {

struct Desk;

struct MenuPlace {
  int x = 0;
  int y = 0;
};

// nullopt when no menu has this title (or the bar has not been drawn yet).
std::optional<MenuPlace> MenuTitlePlace(const Desk& desk, const std::string& title);
// nullopt when the menu or the item does not exist.
std::optional<MenuPlace> MenuItemPlace(const Desk& desk, const std::string& title,
                                       const std::string& item);

}  // namespace iconbook
