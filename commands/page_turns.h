#pragma once
// Turning the pages: by one, to the first and to the last. Each saves the page shown first, as
// a flip button does, and turns only within the book; the flip buttons, the desk's keys and the
// menus all turn through these.

#include "commands/next.h"

namespace iconbook {

struct DeskSession;

// CurrentPage += step when that stays within the book; the page is then to be reloaded.
Next TurnPage(DeskSession& s, int step);

Next NextPage(DeskSession& s);
Next PreviousPage(DeskSession& s);
Next FirstPage(DeskSession& s);
Next LastPage(DeskSession& s);

}  // namespace iconbook
