#pragma once
// The dispatch of a chosen item's text to its command (commands/command_table.h).

#include <string>

#include "commands/next.h"

namespace iconbook {

struct Session;

// Runs the command with exactly this text, closing the pull-down first; anything else does
// nothing.
Next DispatchCommand(Session& s, const std::string& text);

}  // namespace iconbook
