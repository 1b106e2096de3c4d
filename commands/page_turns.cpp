#include "commands/page_turns.h"

#include "book/book_file.h"
#include "commands/book_saving.h"
#include "commands/command_parts.h"
#include "desk/desk.h"
#include "desk/page_shown.h"

namespace iconbook {

namespace {

// Saves the page, then shows the page `target` names when it is another page of the book: named
// after the save, which may have found the page at a new place in a book changed elsewhere.
Next TurnAfterSaving(CommandParts& s, int (*target)(const Page&)) {
  Saved(s, [&] { return SavePage(s.book, s.desk.page); });
  const int page = target(s.desk.page);
  return page != s.desk.page.CurrentPage ? TurnPage(s, page - s.desk.page.CurrentPage) : Next::Stay;
}

}  // namespace

Next TurnPage(CommandParts& s, int step) {
  const int n = s.desk.page.CurrentPage + step;
  if (n < 1 || n > s.desk.page.PageCount) return Next::Stay;
  TurnTo(s.desk, n);
  return Next::ReloadPage;
}

Next NextPage(CommandParts& s) {
  return TurnAfterSaving(s, [](const Page& at) { return at.CurrentPage + 1; });
}

Next PreviousPage(CommandParts& s) {
  return TurnAfterSaving(s, [](const Page& at) { return at.CurrentPage - 1; });
}

Next FirstPage(CommandParts& s) {
  return TurnAfterSaving(s, [](const Page&) { return 1; });
}

Next LastPage(CommandParts& s) {
  return TurnAfterSaving(s, [](const Page& at) { return at.PageCount + 0; });
}

}  // namespace iconbook
