#pragma once
// What the user is told when a change could not reach the book.

#include <functional>

#include "book/book_file.h"

namespace iconbook {

struct CommandParts;

// Carries out a write of the book and says so in a notice when it did not save the change:
// book.dat is read-only, or the write failed (a full disk, a faulty one), which left the book as
// it was and the launcher going. The desk then shows the page as the write left it (where a
// change made elsewhere meanwhile moved it). True when the write saved it.
bool Saved(CommandParts& s, const std::function<Written()>& write);

}  // namespace iconbook
