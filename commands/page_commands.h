#pragma once
// The menu commands that change the book's pages or the page shown, and the page-title and
// page-list steps they share with the icon commands.

#include <string>

#include "book/book_file.h"
#include "commands/next.h"
#include "dialogs/details_beside.h"

namespace iconbook {

struct CommandParts;

Next AddPage(CommandParts& s);
Next InsertPage(CommandParts& s);
Next RemovePage(CommandParts& s);
Next RetitlePage(CommandParts& s);
// Expects the current page to have been saved (the command table does it).
Next TurnToPage(CommandParts& s);

// Asks for a page title until the answer is one the book can hold; "" when none was given.
// Blanks around the answer are dropped, as the book would drop them.
std::string AskPageTitle(CommandParts& s);
// Writes the page list into junk: per page in book order, the first 12 characters of its
// title. Entry n is page n, so equal entries still name different pages. Returns the book
// listed.
Book WritePageList(CommandParts& s);
// Beside the list of pages: the number and the whole title of the page selected, which tell
// apart titles that begin alike.
DetailsBeside PagesBeside(CommandParts& s, Book listed);

}  // namespace iconbook
