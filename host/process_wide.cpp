#include "host/process_wide.h"

namespace iconbook {

ProcessWide process_wide;

}  // namespace iconbook
