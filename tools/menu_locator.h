/*
 * Gives a script two lookups that turn menu and item names into screen points. They read the
 * global state at each call, so they follow the menus loaded at that moment. Columns count 8
 * pixels and rows 16; an unknown name gives no point.
 */
#pragma once
// Where a script's "choose" presses: found from the menus the launcher has loaded.

#include "core/state.h"
#include "platform/headless/script.h"

namespace iconbook {

inline MenuLocator DeskMenuLocator() {
  MenuLocator locator;
  // Menus count from 1, which frees 0 to mean "not found"; entry 0 of a menu's texts is its title.
  auto find_menu = [](const std::string& title) -> int {
    for (int m = 1; m <= state.MenuCount; ++m)
      if (state.MenuText[static_cast<std::size_t>(m)][0] == title) return m;
    return 0;
  };
  locator.title_point = [find_menu](const std::string& title) -> std::optional<Point> {
    const int m = find_menu(title);
    // The right edge comes from the next column entry, so that one must exist too.
    if (m == 0 || state.MenuColumn.size() <= static_cast<std::size_t>(m)) return std::nullopt;
    const int left = 8 * state.MenuColumn[static_cast<std::size_t>(m - 1)];
    const int right = 8 * state.MenuColumn[static_cast<std::size_t>(m)] - 1;
    // With columns 2 and 8 the title spans x 16 to 63, so the press lands at x 39.
    return Point{(left + right) / 2, 8};
  };
  locator.item_point = [find_menu](const std::string& title,
                                   const std::string& item) -> std::optional<Point> {
    const int m = find_menu(title);
    if (m == 0) return std::nullopt;
    const auto& texts = state.MenuText[static_cast<std::size_t>(m)];
    // Item 1 lies just below the title row, at y 24; the first of two equal texts wins.
    for (int j = 1; j <= state.MenuItemCount[static_cast<std::size_t>(m)]; ++j)
      if (texts[static_cast<std::size_t>(j)] == item)
        return Point{8 * state.MenuColumn[static_cast<std::size_t>(m - 1)] + 4, 16 * j + 8};
    return std::nullopt;
  };
  return locator;
}

}  // namespace iconbook
