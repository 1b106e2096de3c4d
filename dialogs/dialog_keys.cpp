/*
 * Remembers each key once, at its first press, and accepts a repeat only for a remembered key.
 * Releases are not tracked, so each dialog needs a fresh object.
 */
#include "dialogs/dialog_keys.h"

#include <algorithm>

namespace iconbook {

bool DialogKeys::Takes(KeyPress key) {
  if (key.empty()) return false;
  if (!key.repeat()) {
    if (std::none_of(pressed_.begin(), pressed_.end(),
                     [&key](const KeyPress& k) { return k.SameKey(key); }))
      pressed_.push_back(key);
    return true;
  }
  if (key.Is(Key::Enter) || key.Is(Key::Esc)) return false;
  return std::any_of(pressed_.begin(), pressed_.end(),
                     [&key](const KeyPress& k) { return k.SameKey(key); });
}

}  // namespace iconbook
