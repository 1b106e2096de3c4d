#include "launch/browser.h"

namespace iconbook {

void BrowseAndRun() {}

}  // namespace iconbook
