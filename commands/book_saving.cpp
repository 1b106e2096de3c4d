#include "commands/book_saving.h"

#include "base/fatal.h"
#include "dialogs/questions.h"

namespace iconbook {

bool Saved(PlatformSession& s, const std::function<BookWrite()>& write) {
  std::string failure;
  try {
    if (write() == BookWrite::Saved) return true;
  } catch (const FatalError& error) {
    failure = error.what();
  }
  ShowNotice(s, failure.empty() ? "book.dat is read-only, so the change is not saved."
                                : "The change is not saved: " + failure);
  return false;
}

}  // namespace iconbook
