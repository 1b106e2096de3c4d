#include "app/process_state.h"

#include "app/main_loop.h"
#include "base/state.h"
#include "desk/desk_globals.h"
#include "dialogs/dialogs_globals.h"
#include "platform/platform_globals.h"

namespace iconbook {

void ResetProcessState() {
  // From the top floor down, so nothing above still holds what a lower floor frees.
  ResetMainLoop();
  ResetDeskGlobals();
  ResetDialogsGlobals();
  ResetPlatformGlobals();
  ResetSharedState();
}

}  // namespace iconbook
