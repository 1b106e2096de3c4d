/*
 * Resets through one call to the list chooser, which holds the state.
 */
#include "dialogs/dialogs_globals.h"

#include "dialogs/list_chooser.h"

namespace iconbook {

void ResetDialogsGlobals() {
  ForgetChosenEntry();
}

}  // namespace iconbook
