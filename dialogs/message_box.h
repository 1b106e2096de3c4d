#pragma once
// The message box: one line of text above a row of picture buttons, centred on the screen,
// waiting for a left press on a button. The screen under it is put back when it closes.

#include <string>

namespace iconbook {

struct PlatformSession;

// list_file names the button pictures, one per line, in button order. Returns the number
// (1 to button_count) of the button pressed; Enter answers with button 1 and Esc with the
// last button, and other keys are passed over. A box that
// cannot fit the screen or DialogSaveBuffer, or a button count below 1, ends the run.
int ShowMessage(PlatformSession& s, const std::string& list_file, int button_count,
                const std::string& message);

}  // namespace iconbook
