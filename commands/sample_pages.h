#pragma once
// `iconbook --sample-pages`: the sample desk's pages added at the end of a desk's book, so that
// a user who has changed or emptied the book can start on them again, nothing of theirs lost.

#include <string>

#include "book/book_file.h"

namespace iconbook {

struct CommandParts;

// Appends the pages of the sample book (its text as a new desk gets it, with the user's places)
// after the book's own bytes, as one change named "Add the Sample Pages", which Undo takes back;
// `first` is set to the number of the first page added.
Written AddSamplePages(CommandParts& s, const std::string& sample_book, int& first);

}  // namespace iconbook
