#pragma once
// What the user is told when a change could not reach the book.

#include "book/book_file.h"

namespace iconbook {

// Says so in a notice when book.dat is read-only and the change is not saved; true when the
// write saved it.
bool Saved(PlatformSession& s, BookWrite write);

}  // namespace iconbook
