#include "book/book_globals.h"

namespace iconbook {

void ResetBookGlobals() {}

}  // namespace iconbook
