#pragma once
// The message box: one line of text above a row of picture buttons, centred on the screen,
// waiting for a left press on a button. The screen under it is put back when it closes.

#include <string>
#include <vector>

namespace iconbook {

struct Console;

// list_file names the button pictures, one per line, in button order. Returns the number
// (1 to button_count) of the button pressed; Enter answers with button 1 and Esc with the
// last button, and other keys are passed over. A box that
// cannot fit the screen or DialogSaveBuffer, or a button count below 1, ends the run.
int ShowMessage(Console& s, const std::string& list_file, int button_count,
                const std::string& message);
// As ShowMessage, one text row a line, the box a row taller for each line after the first.
int ShowMessageLines(Console& s, const std::string& list_file, int button_count,
                     const std::vector<std::string>& lines);
// As ShowMessage for a text of any length, from wherever it came: wrapped at blanks into as
// few lines as fit the screen and DialogSaveBuffer, and cut with "..." past what any box holds.
// Only buttons too large for any box end the run.
int ShowFittedMessage(Console& s, const std::string& list_file, int button_count,
                      const std::string& text);

}  // namespace iconbook
