#pragma once
// An icon moved from one page of the book to another in one write: its block leaves the page it
// was on and becomes the first icon of the other page (drawn on top there), at the place it lands
// on, with its picture, program, directory and every other field kept. The pages are named by
// their number and title as the user saw them; in a book changed behind the launcher meanwhile
// they are found by their titles nearest those places (book/book_merge.h), as every write finds
// the page shown.

#include <cstdint>
#include <string>

#include "book/book_file.h"

namespace iconbook {

struct KeptBook;

struct PageNamed {
  int number = 0;  // from 1
  std::string title;
};

struct IconMove {
  StoredIcon icon;  // as the book holds it on the page it leaves
  PageNamed from;
  PageNamed to;
  std::int16_t x = 0;  // where it lands on `to`
  std::int16_t y = 0;
};

enum class MoveOutcome {
  Moved,
  PageGone,  // the book no longer has the page it was to go to: nothing was written
  PageFull,  // that page holds as many icons as a page can: nothing was written
};

struct Moved {
  Written written;
  MoveOutcome outcome = MoveOutcome::Moved;
  int to = 0;  // the number of the page it went to, in the book written
};

// Moves it through RewriteBook, as the change named in `kept`. An icon the book no longer holds
// on its page (removed there elsewhere meanwhile) is still put on the other page.
Moved MoveIconToPage(KeptBook& kept, const Page& shown, const IconMove& move);

// The page numbered n of the book as it is now, with its title; number 0 when there is none.
PageNamed PageNumbered(KeptBook& kept, int n);

}  // namespace iconbook
