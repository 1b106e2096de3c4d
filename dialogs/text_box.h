#pragma once
// A box of several lines of text above an okay button, in the message box's frame, centred on
// the screen: for texts longer than a message box's one line, such as the help. The screen
// under it is put back when it closes.

#include <string>
#include <vector>

namespace iconbook {

struct Console;

// Shows the lines, left aligned, until the okay button is pressed or Enter or Esc is. A box
// that cannot fit the screen ends the run with a report.
void ShowTextBox(Console& s, const std::vector<std::string>& lines);

}  // namespace iconbook
