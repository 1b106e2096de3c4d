#pragma once
// Where a script's "choose" presses: found from the menus the start has loaded.

#include "base/shared_state.h"
#include "desk/menu_places.h"
#include "platform/headless/script.h"

namespace iconbook {

inline MenuLocator DeskMenuLocator(const SharedState& s) {
  auto to_point = [](std::optional<MenuPlace> place) -> std::optional<Point> {
    if (!place) return std::nullopt;
    return Point{place->x, place->y};
  };
  MenuLocator locator;
  locator.title_point = [&s, to_point](const std::string& title) {
    return to_point(MenuTitlePlace(s, title));
  };
  locator.item_point = [&s, to_point](const std::string& title, const std::string& item) {
    return to_point(MenuItemPlace(s, title, item));
  };
  return locator;
}

}  // namespace iconbook
