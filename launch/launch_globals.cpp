#include "launch/launch_globals.h"

namespace iconbook {

void ResetLaunchGlobals() {}

}  // namespace iconbook
