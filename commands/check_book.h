#pragma once
// "Check the Book...": the icons of the whole book that would fail when started, listed with
// what is wrong with each; choosing one turns to its page and frames it.

#include "commands/next.h"

namespace iconbook {

struct CommandParts;

// Saves the page shown first, as every command that may turn the page does. A book with no
// broken icon is told so. The page is drawn again after it, its marks as this look found them.
Next CheckTheBook(CommandParts& s);

}  // namespace iconbook
