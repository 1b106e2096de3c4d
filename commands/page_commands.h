#pragma once
// The menu commands that change the book's pages or the page shown, and the page-title and
// page-list steps they share with the icon commands.

#include <string>

#include "commands/next.h"

namespace iconbook {

struct BookSession;
struct DeskSession;

Next AddPage(DeskSession& s);
Next InsertPage(DeskSession& s);
Next RemovePage(DeskSession& s);
Next RetitlePage(DeskSession& s);
// Expects the current page to have been saved (the command table does it).
Next TurnToPage(DeskSession& s);

// Asks for a page title until the answer is one the book can hold; "" when none was given.
// Blanks around the answer are dropped, as the book would drop them.
std::string AskPageTitle(BookSession& s);
// Writes the page list into junk: per page in book order, the first 12 characters of its
// title. Entry n is page n, so equal entries still name different pages.
void WritePageList(BookSession& s);

}  // namespace iconbook
