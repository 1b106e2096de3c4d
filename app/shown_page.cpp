/*
 * Each function passes the desk's page to the book operation of the same name and puts the result
 * back on the desk, so the two stay in step.
 */
#include "app/shown_page.h"

#include "app/session.h"
#include "desk/page_shown.h"

namespace iconbook {

void LocatePage(Session& s) {
  ShowPage(s.desk, LocatePage(s.book, s.desk.page));
}

void LoadPageIcons(Session& s) {
  ShowPage(s.desk, LoadPageIcons(s.book, s.desk.page));
}

void CountPages(Session& s) {
  SetPageCount(s.desk, CountPages(s.book));
}

BookWrite SavePage(Session& s) {
  const Written written = SavePage(s.book, s.desk.page);
  // The returned page is shown whatever the outcome, which the caller must check itself.
  ShowPage(s.desk, written.page);
  return written.outcome;
}

BookWrite RewriteBook(Session& s, const CopyStep& copy_step) {
  const Written written = RewriteBook(s.book, s.desk.page, copy_step);
  ShowPage(s.desk, written.page);
  return written.outcome;
}

}  // namespace iconbook
