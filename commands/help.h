#pragma once
// "Help" and F1: the keys of the desk, the menus and the dialogs in a box of the desk's own
// style. The desk's rows are the actions' (action_table.h), then those of the desk's keys that
// are no action. The README's table of keys holds the same rows.

#include <string>
#include <string_view>
#include <vector>

#include "commands/next.h"

namespace iconbook {

struct CommandParts;

// One row of the keys' table: where the keys act, the keys, and what they do.
struct HelpRow {
  std::string_view where;
  std::string_view keys;
  std::string_view action;
};
// A kiosk's help leaves out the keys it does not offer.
std::vector<HelpRow> HelpRows(bool kiosk = false);
// The box's lines: a heading for each place, then its rows, keys and actions in two columns.
std::vector<std::string> HelpLines(bool kiosk = false);

Next HelpCommand(CommandParts& s);

}  // namespace iconbook
