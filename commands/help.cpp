#include "commands/help.h"

#include <algorithm>

#include "book/kept_book.h"
#include "commands/command_parts.h"
#include "console/console.h"
#include "desk/desk.h"
#include "dialogs/text_box.h"

namespace iconbook {

namespace {

constexpr HelpRow kRows[] = {
    {"On the desk", "PgDn, Right, wheel down", "the next page (saved first)"},
    {"On the desk", "PgUp, Left, wheel up", "the previous page"},
    {"On the desk", "Home, End", "the first page, the last page"},
    {"On the desk", "Tab, Enter, Esc", "frame the next icon, start it, unframe"},
    {"On the desk", "any other character", "find an icon by its program line"},
    {"On the desk", "F10, F1", "open the menus, this help"},
    {"On the desk", "Ctrl+Z, Ctrl+Y", "undo, redo (Ctrl+Shift+Z redoes too)"},
    {"On the desk", "F11 or Alt+Enter, F12", "full screen, save a screenshot"},
    {"In the menus", "Left, Right, Up, Down", "the next menu, mark an item"},
    {"In the menus", "Enter, Esc", "run the item, close the menu"},
    {"In a message box", "Enter, Esc", "the first button (OK, Yes), the last"},
    {"In a list", "Up, Down, wheel", "the entry above, below"},
    {"In a list", "PgUp, PgDn, Home, End", "ten up, ten down, the first, the last"},
    {"In a list", "any other character", "the next entry beginning with it"},
    {"In a list", "Enter, Esc", "choose, cancel"},
    {"In a text line", "Left, Right", "move the cursor"},
    {"In a text line", "Backspace, Delete", "remove before, under the cursor"},
    {"In a text line", "Insert", "insert or overwrite"},
    {"In a text line", "Enter, Esc", "accept, cancel"},
};

}  // namespace

std::span<const HelpRow> HelpRows() {
  return kRows;
}

std::vector<std::string> HelpLines() {
  std::size_t keys_width = 0;
  for (const HelpRow& row : HelpRows()) keys_width = std::max(keys_width, row.keys.size());
  std::vector<std::string> lines;
  std::string_view where;
  for (const HelpRow& row : HelpRows()) {
    if (row.where != where) {
      where = row.where;
      lines.emplace_back(where);
    }
    std::string line = "  " + std::string(row.keys);
    line.append(keys_width + 3 - row.keys.size(), ' ');
    lines.push_back(line + std::string(row.action));
  }
  return lines;
}

Next HelpCommand(CommandParts& s) {
  ShowTextBox(s.console, HelpLines());
  return Next::Stay;
}

}  // namespace iconbook
