#pragma once
// A book.dat changed behind the launcher (another machine's edit brought by a sync tool, which
// puts the new file in place by a rename) is never written over: before a write, the session
// catches up with the book as it now is, and nothing either side wrote is lost.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace iconbook {

struct Book;
struct KeptBook;
struct Page;
struct StoredIcon;

// The page of the title at the place (an index of book.pages), else the one of that title
// nearest to it; nullopt when the book has no page of that title.
std::optional<std::size_t> FindPage(const Book& book, const std::string& title, int place);

enum class CatchUp {
  Unchanged,      // book.dat is the book this start read or wrote: nothing to do
  Followed,       // the session now shows the page where the new book has it
  NothingToSave,  // followed, and the page's save has nothing of the user's to keep
  PageKept,       // the new book no longer has the page: the user's is added at its end
};

// When `book` (just read) is not the book the page shown came from: the page is found in it by
// its place and title (the nearest page of that title when it moved). Found, it takes the
// user's changes to its icons (places dragged) over the new book's own icons, which are kept,
// and the page's CurrentPage and PageCount follow the new book. Not found, the user's page is added
// at the end of the book (a write, after which `book` is read again) when it holds changes or the
// caller changes it, and the session's book notice says so; else the page at the same place is
// shown. `saves_page` says the caller is the page's save alone.
CatchUp CatchUpWithBook(KeptBook& kept, Page& page, Book& book, bool saves_page);

// The page's icons after both sides' changes: the other side's as they are, with each icon the
// user moved (matched by its fields as first read) at the user's place; an icon the other side
// removed stays removed.
std::vector<StoredIcon> MergedIcons(const std::vector<StoredIcon>& base,
                                    const std::vector<StoredIcon>& mine,
                                    const std::vector<StoredIcon>& theirs);

}  // namespace iconbook
