/*
 * Returns process-wide platform state to its starting values by calling each owner's reset in
 * turn; the backend pointer becomes null and the fault empty.
 */
#include "platform/platform_globals.h"

#include "host/file_calls.h"
#include "platform/backend.h"
#include "platform/channels.h"
#include "platform/close_request.h"
#include "platform/double_click_time.h"
#include "platform/screen.h"

namespace iconbook {

void ResetPlatformGlobals() {
  FreeAllChannels();
  ResetScreen();
  SetActiveBackend(nullptr);
  ResetCloseRequest();
  SetDoubleClickSeconds(kDefaultDoubleClickSeconds);
  SetFileCallFault(std::nullopt);
}

}  // namespace iconbook
