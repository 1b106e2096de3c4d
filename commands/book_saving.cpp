/*
 * Runs a write of the book and turns its outcome into the page shown, a notice where one is due,
 * and a yes or no for the caller.
 */
#include "commands/book_saving.h"

#include "base/fatal.h"
#include "book/kept_book.h"
#include "commands/command_parts.h"
#include "console/console.h"
#include "desk/desk.h"
#include "desk/page_shown.h"
#include "dialogs/questions.h"

namespace iconbook {

bool Saved(CommandParts& s, const std::function<Written()>& write) {
  std::string failure;
  try {
    const Written written = write();
    ShowPage(s.desk, written.page);
    if (written.outcome == BookWrite::Saved) {
      // A change made elsewhere meanwhile, merged with the user's: told when it moved a page.
      if (!s.book.seen.notice.empty()) {
        // Copied and cleared before it is shown, so the same merge is told only once.
        const std::string notice = s.book.seen.notice;
        s.book.seen.notice.clear();
        ShowNotice(s.console, notice);
      }
      return true;
    }
  } catch (const FatalError& error) {
    failure = error.what();
  }
  // An empty failure is taken to mean that nothing was thrown, yet the outcome was not Saved.
  ShowNotice(s.console, failure.empty() ? "book.dat is read-only, so the change is not saved."
                                        : "The change is not saved: " + failure);
  return false;
}

}  // namespace iconbook
