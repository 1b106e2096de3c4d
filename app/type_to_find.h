#pragma once
// Type to find: a character typed on the desk opens the find line; each character narrows the
// search to the first icon, from the page shown when the line opened on and round the book,
// whose program line contains the text regardless of case. Its page is shown and it gets the
// focus. Backspace edits, Enter launches it, Esc closes the line.

#include <optional>
#include <string>

#include "commands/next.h"
#include "platform/keys.h"

namespace iconbook {

struct Session;

// Handles a key for the find line and says what comes next; nullopt when the key is not the
// find line's (the line is then closed, and the desk handles the key).
std::optional<Next> FindKey(Session& s, KeyPress key);
// After a page reload: the find line again over the new title, and the focus on the icon found.
void FindAfterReload(Session& s);
// Closes the find line, putting the title back.
void EndFind(Session& s);
// True while the find line is open.
bool FindOpen(const Session& s);

// The text the find line shows for `text`.
std::string FindLineText(const std::string& text, bool matched);

}  // namespace iconbook
