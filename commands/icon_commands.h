#pragma once
// The menu commands that change the icons of the current page.

#include "commands/next.h"

namespace iconbook {

struct CommandParts;

Next AddIcon(CommandParts& s);
Next RemoveIcon(CommandParts& s);
Next AlterIcon(CommandParts& s);
// Remove and Alter of icon `chosen` of the page shown (from 1), chosen already (by a long
// press on it); nothing for a number the page does not have.
Next RemoveIconNumbered(CommandParts& s, int chosen);
Next AlterIconNumbered(CommandParts& s, int chosen);

// The page's icons listed by picture, in page order, for the user to choose one; its number,
// 0 when cancelled.
int ChooseIcon(CommandParts& s);

}  // namespace iconbook
