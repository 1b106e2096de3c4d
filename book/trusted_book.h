#pragma once
// The book is read as instructions (its program lines run) only when it is a book this user
// alone can have written; anything else ends the run with a report naming the file, before a
// line of it is shown or a byte of it written.

#include <string_view>

namespace iconbook {

struct FileRead;

// Refuses the book read when another user could have written it (host/trusted_files.h).
void RefuseBookOthersCouldWrite(const FileRead& read);
// Whether the book's bytes hold any item at all: blank lines and a byte-order mark are none.
bool HoldsAnyItem(std::string_view bytes);
// Refuses a book.dat that holds text but no page: it is some other file (a link to one of the
// user's own, say), never a book to add a page to.
[[noreturn]] void RefuseTextWithoutPages();

}  // namespace iconbook
