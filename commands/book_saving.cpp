#include "commands/book_saving.h"

#include "dialogs/questions.h"

namespace iconbook {

bool Saved(PlatformSession& s, BookWrite write) {
  if (write == BookWrite::Saved) return true;
  ShowNotice(s, "book.dat is read-only, so the change is not saved.");
  return false;
}

}  // namespace iconbook
