#pragma once
// The book's page operations on the page the desk shows, as a start, a reload and the tools
// call them: each hands the desk the page the book returned.

#include "book/book_file.h"

namespace iconbook {

struct Session;

void LocatePage(Session& s);
void LoadPageIcons(Session& s);
void CountPages(Session& s);
BookWrite SavePage(Session& s);
BookWrite RewriteBook(Session& s, const CopyStep& copy_step);

}  // namespace iconbook
