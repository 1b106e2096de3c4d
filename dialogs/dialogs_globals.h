#pragma once
// What the dialogs keep for the whole process besides the shared state: the list chooser's
// chosen entry number.

namespace iconbook {

// Puts it back as at process start.
void ResetDialogsGlobals();

}  // namespace iconbook
