#pragma once
// The book kept between reads (BookSession::book_cache): trusted while book.dat's identity is
// the one it was read or written with, read again as soon as anything else has changed it.

#include <memory>
#include <string>

#include "book/book_index.h"
#include "book/kept_book.h"

namespace iconbook {

// The book as book.dat holds it now: from the cache, or read and indexed afresh.
std::shared_ptr<const BookIndex> CurrentBook(KeptBook& kept);
// The launcher has just put this book in book.dat, from a scratch file of this identity; `hash`
// is its bytes' hash when the undo journal took it.
void RememberWrittenBook(KeptBook& kept, BookIndex book, const FileIdentity& identity,
                         std::optional<std::uint64_t> hash = std::nullopt);
void ForgetBook(KeptBook& kept);

}  // namespace iconbook
