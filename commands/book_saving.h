#pragma once
// What the user is told when a change could not reach the book.

#include <functional>

#include "book/book_file.h"

namespace iconbook {

// Carries out a write of the book and says so in a notice when it did not save the change:
// book.dat is read-only, or the write failed (a full disk, a faulty one), which left the book as
// it was and the launcher going. True when the write saved it.
bool Saved(BookSession& s, const std::function<BookWrite()>& write);

}  // namespace iconbook
