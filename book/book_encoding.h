#pragma once
// Which text a book is: the reader takes 8-bit text (ASCII or UTF-8, a leading UTF-8
// byte-order mark skipped); a book saved as UTF-16 or UTF-32 would read as a book without pages,
// so it is refused, named as what it is.

#include <cstddef>
#include <string_view>

namespace iconbook {

// Where the book's text starts (past a UTF-8 byte-order mark); a book in UTF-16 or UTF-32 ends
// the run with a report saying so.
std::size_t TextStartOfBook(std::string_view bytes);

}  // namespace iconbook
