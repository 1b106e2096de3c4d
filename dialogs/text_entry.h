#pragma once
// The text entry line: a prompt above an edit field, worked by the keyboard alone.

#include <string>

namespace iconbook {

struct PlatformSession;

// Returns the text as it stands when Enter is pressed, or "" on Esc. Keys typed before the
// box opens are discarded. A prompt must have 1 to 73 characters, so the box fits the screen
// and DialogSaveBuffer.
std::string EnterText(PlatformSession& s, const std::string& prompt);

}  // namespace iconbook
