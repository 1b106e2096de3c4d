#pragma once
// The text entry line: a prompt above an edit field, worked by the keyboard alone.

#include <optional>
#include <string>

namespace iconbook {

struct Console;

// What the user is told when a text of code page 437 had to become UTF-8.
inline constexpr const char* kCp437LostNotice =
    "Code page 437 cannot hold all of it: the text is kept as UTF-8.";

// Returns the text as it stands when Enter is pressed, or "" on Esc. Keys typed before the
// box opens are discarded. A prompt must have 1 to 73 characters, so the box fits the screen
// and DialogSaveBuffer.
std::string EnterText(Console& s, const std::string& prompt);
// As EnterText, but the field starts holding `initial`, selected, with the cursor after it in
// insert mode: a character typed replaces it, Backspace or Delete clears it, an arrow goes into
// it to edit it, and Enter keeps it. nullopt on Esc (or a close), so that a caller can tell it
// from Enter on an empty field. A text given in code page 437 comes back in code page 437,
// its untouched bytes as they were; when a character typed has no code there, as UTF-8, and a
// notice says so.
std::optional<std::string> EditText(Console& s, const std::string& prompt,
                                    const std::string& initial);

}  // namespace iconbook
