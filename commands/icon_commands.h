#pragma once
// The menu commands that change the icons of the current page.

#include "commands/next.h"

namespace iconbook {

struct DeskSession;

Next AddIcon(DeskSession& s);
Next RemoveIcon(DeskSession& s);
Next AlterIcon(DeskSession& s);

}  // namespace iconbook
