#pragma once
// Turning the pages: by one, to the first and to the last. Each saves the page shown first, as
// a flip button does, and turns only within the book; the flip buttons, the desk's keys and the
// menus all turn through these.

#include "commands/next.h"

namespace iconbook {

struct CommandParts;

// CurrentPage += step when that stays within the book; the page is then to be reloaded.
Next TurnPage(CommandParts& s, int step);

Next NextPage(CommandParts& s);
Next PreviousPage(CommandParts& s);
Next FirstPage(CommandParts& s);
Next LastPage(CommandParts& s);

}  // namespace iconbook
