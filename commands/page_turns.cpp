#include "commands/page_turns.h"

#include "book/book_file.h"
#include "commands/book_saving.h"
#include "desk/desk_session.h"

namespace iconbook {

namespace {

// Saves the page, then shows the page `target` names when it is another page of the book: named
// after the save, which may have found the page at a new place in a book changed elsewhere.
Next TurnAfterSaving(DeskSession& s, int (*target)(const DeskSession&)) {
  Saved(s, [&] { return SavePage(s); });
  const int page = target(s);
  return page != s.CurrentPage ? TurnPage(s, page - s.CurrentPage) : Next::Stay;
}

}  // namespace

Next TurnPage(DeskSession& s, int step) {
  const int n = s.CurrentPage + step;
  if (n < 1 || n > s.PageCount) return Next::Stay;
  s.CurrentPage = static_cast<std::int16_t>(n);
  return Next::ReloadPage;
}

Next NextPage(DeskSession& s) {
  return TurnAfterSaving(s, [](const DeskSession& at) { return at.CurrentPage + 1; });
}

Next PreviousPage(DeskSession& s) {
  return TurnAfterSaving(s, [](const DeskSession& at) { return at.CurrentPage - 1; });
}

Next FirstPage(DeskSession& s) {
  return TurnAfterSaving(s, [](const DeskSession&) { return 1; });
}

Next LastPage(DeskSession& s) {
  return TurnAfterSaving(s, [](const DeskSession& at) { return at.PageCount + 0; });
}

}  // namespace iconbook
