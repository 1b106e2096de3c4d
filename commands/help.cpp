/*
 * Builds the help box in three steps: HelpRows gathers rows from the action table and the two
 * tables here, HelpLines lays them out, and HelpCommand shows them. The kiosk flag passes down
 * through all three and only leaves rows out.
 */
#include "commands/help.h"

#include <algorithm>
#include <iterator>

#include "book/kept_book.h"
#include "commands/action_table.h"
#include "commands/command_parts.h"
#include "console/console.h"
#include "desk/desk.h"
#include "dialogs/text_box.h"

namespace iconbook {

namespace {

// Shared with the action rows, so that both sets fall under one heading.
constexpr std::string_view kDesk = "On the desk";
// Named because HelpRows finds the row to leave out by comparing this text.
constexpr std::string_view kWindowKeys = "F11 or Alt+Enter, F12";

// The desk's keys that are no action: the frame and type to find are the desk's own, and the
// window's keys its backend's.
constexpr HelpRow kDeskRows[] = {
    {kDesk, "Tab, Enter, Esc", "frame the next icon, start it, unframe"},
    {kDesk, "any other character", "find an icon by its program line"},
    {kDesk, kWindowKeys, "full screen, save a screenshot"},
};

// Rows of one place must stand together: HelpLines starts a heading whenever the place changes.
constexpr HelpRow kDialogRows[] = {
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

std::vector<HelpRow> HelpRows(bool kiosk) {
  std::vector<HelpRow> rows;
  // An action with empty help_keys gets no row.
  for (const Action& action : Actions())
    if (!action.help_keys.empty() && (!kiosk || action.in_kiosk))
      rows.push_back({kDesk, action.help_keys, action.help});
  // A kiosk stays full screen.
  for (const HelpRow& row : kDeskRows)
    if (!kiosk || row.keys != kWindowKeys) rows.push_back(row);
  rows.insert(rows.end(), std::begin(kDialogRows), std::end(kDialogRows));
  return rows;
}

std::vector<std::string> HelpLines(bool kiosk) {
  const std::vector<HelpRow> rows = HelpRows(kiosk);
  std::size_t keys_width = 0;
  for (const HelpRow& row : rows) keys_width = std::max(keys_width, row.keys.size());
  std::vector<std::string> lines;
  std::string_view where;
  for (const HelpRow& row : rows) {
    // Starting out empty, `where` differs from the first row's place, which so gets its heading.
    if (row.where != where) {
      where = row.where;
      lines.emplace_back(where);
    }
    std::string line = "  " + std::string(row.keys);
    // Never less than three spaces, since keys_width is the widest keys text. With a width of 21,
    // "Enter, Esc" (10) gets 14, and its action begins after 26 characters, as in every other row.
    line.append(keys_width + 3 - row.keys.size(), ' ');
    lines.push_back(line + std::string(row.action));
  }
  return lines;
}

Next HelpCommand(CommandParts& s) {
  ShowTextBox(s.console, HelpLines(s.desk.kiosk));
  return Next::Stay;
}

}  // namespace iconbook
