#pragma once
// The message boxes every command asks with: a notice to acknowledge and the two kinds of
// question. Each writes its button list into junk first, as ShowMessage expects; a text too
// long for one line, wherever it came from, is wrapped to fit the screen (ShowFittedMessage).

#include <string>
#include <vector>

namespace iconbook {

struct Console;

// A message box with the okay button alone.
void ShowNotice(Console& s, const std::string& message);
// A message box with the yes and no buttons; true for yes.
bool AskYesNo(Console& s, const std::string& question);
// A message box with the okay and cancel buttons; true for okay.
bool AskOkayCancel(Console& s, const std::string& question);

// Writes the lines into junk, one a line, for a dialog's list file.
void WriteJunk(Console& s, const std::vector<std::string>& lines);

}  // namespace iconbook
