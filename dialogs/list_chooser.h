#pragma once
// The list chooser: a fixed box with a ten-row window over the lines of a list file, scroll
// buttons above it and OK and cancel below, worked by the keyboard or the left button.

#include <string>

namespace iconbook {

// list_file holds one entry per line. Returns the chosen entry, whole, or "" when cancelled.
// Up, Down, PgUp, PgDn, Home and End move the selection, Enter accepts, Esc cancels, and a
// typed character selects the next entry beginning with it, regardless of case.
std::string ChooseFromList(const std::string& list_file);

// The number (1 to the entry count) of the entry the last ChooseFromList returned, 0 when it
// was cancelled, so that callers can tell equal entries apart.
int ChosenEntryNumber();
// ChosenEntryNumber gives 0 again, as at process start.
void ForgetChosenEntry();

}  // namespace iconbook
