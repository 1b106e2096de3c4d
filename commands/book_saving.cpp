#include "commands/book_saving.h"

#include "base/fatal.h"
#include "book/book_session.h"
#include "dialogs/questions.h"

namespace iconbook {

bool Saved(BookSession& s, const std::function<BookWrite()>& write) {
  std::string failure;
  try {
    if (write() == BookWrite::Saved) {
      // A change made elsewhere meanwhile, merged with the user's: told when it moved a page.
      if (!s.book_seen.notice.empty()) {
        const std::string notice = s.book_seen.notice;
        s.book_seen.notice.clear();
        ShowNotice(s, notice);
      }
      return true;
    }
  } catch (const FatalError& error) {
    failure = error.what();
  }
  ShowNotice(s, failure.empty() ? "book.dat is read-only, so the change is not saved."
                                : "The change is not saved: " + failure);
  return false;
}

}  // namespace iconbook
