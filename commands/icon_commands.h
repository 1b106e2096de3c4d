#pragma once
// The menu commands that change the icons of the current page.

#include "commands/next.h"

namespace iconbook {

struct CommandParts;

Next AddIcon(CommandParts& s);
Next RemoveIcon(CommandParts& s);
Next AlterIcon(CommandParts& s);

}  // namespace iconbook
