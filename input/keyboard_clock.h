#pragma once
// The keyboard and the clock as the launcher sees them.

#include "platform/keys.h"

namespace iconbook {

struct Input;

// Returns at once: the next key waiting, or no key.
KeyPress ReadKey(Input& input);
// Drops every key typed so far. Every dialog starts so: keys typed where nothing read them
// (the desk reads no keys) must not act in the next dialog.
void DiscardKeys(Input& input);

// Seconds on a clock that only goes forward: the time between two presses, and of a held
// button's repeats, never jumps at midnight or when the system's time is set.
double MonotonicSeconds(Input& input);

}  // namespace iconbook
