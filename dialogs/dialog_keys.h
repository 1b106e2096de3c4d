#pragma once
// Which keys a dialog acts on: a press that starts while it is open. A key's auto-repeat acts
// only when the key was pressed while the dialog was open, and never for the keys that answer
// it (Enter and Esc), so a key held down from before, or held too long, cannot choose or
// confirm anything.

#include <vector>

#include "platform/keys.h"

namespace iconbook {

class DialogKeys {
 public:
  // True when the dialog acts on the key; no key is never one.
  bool Takes(KeyPress key);

 private:
  std::vector<KeyPress> pressed_;  // the keys pressed since the dialog opened
};

}  // namespace iconbook
