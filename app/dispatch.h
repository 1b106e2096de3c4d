#pragma once
// The dispatch of a chosen item's text to its action (commands/action_table.h).

#include <optional>
#include <string>

#include "commands/next.h"

namespace iconbook {

struct Session;

// Runs the action with exactly this name, closing the pull-down first; anything else does
// nothing.
Next DispatchCommand(Session& s, const std::string& text);
// Item j of menu m chosen, by a press or by Enter: its action runs. An item that names no
// action closes the pull-down, and the first such of a start is told in a notice: nullopt then.
// Item 0 is the menu's title (a press below the last item), dispatched as it is.
std::optional<Next> ChooseMenuItem(Session& s, int m, int j);

}  // namespace iconbook
