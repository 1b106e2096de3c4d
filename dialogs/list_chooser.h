#pragma once
// The list chooser: a fixed box with a ten-row window over the lines of a list file, scroll
// buttons above it and OK and cancel below, worked by the keyboard or the left button.

#include <string>

namespace iconbook {

struct Console;

// The entry chosen, whole, and its number (1 to the entry count), so that callers can tell
// equal entries apart; "" and 0 when the choice was cancelled.
struct ListChoice {
  std::string entry;
  int number = 0;
};

// What a caller shows beside the chooser while it is open: the selected entry, shown again
// whenever the selection moves, and taken away before the chooser closes.
class ListCompanion {
 public:
  virtual ~ListCompanion() = default;
  // The entry selected and its number (1 to the entry count), which tells equal entries apart.
  virtual void Show(const std::string& entry, int number) = 0;
  virtual void Close() = 0;
};

// list_file holds one entry per line. The selection starts on entry `first_selected` (from 1;
// the first entry when there are fewer). Up, Down, PgUp, PgDn, Home, End and the wheel move the
// selection, Enter accepts, Esc cancels, and a typed character selects the next entry
// beginning with it, regardless of case.
ListChoice ChooseEntry(Console& s, const std::string& list_file, ListCompanion* companion = nullptr,
                       int first_selected = 1);

}  // namespace iconbook
