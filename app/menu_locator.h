#pragma once
// Where a script's "choose" presses: found from the menus the start has loaded.

#include "desk/desk.h"
#include "desk/menu_places.h"
#include "platform/headless/script.h"

namespace iconbook {

inline MenuLocator DeskMenuLocator(const Desk& desk) {
  auto to_point = [](std::optional<MenuPlace> place) -> std::optional<Point> {
    if (!place) return std::nullopt;
    return Point{place->x, place->y};
  };
  MenuLocator locator;
  locator.title_point = [&desk, to_point](const std::string& title) {
    return to_point(MenuTitlePlace(desk, title));
  };
  locator.item_point = [&desk, to_point](const std::string& title, const std::string& item) {
    return to_point(MenuItemPlace(desk, title, item));
  };
  return locator;
}

}  // namespace iconbook
