#pragma once
// The message boxes every command asks with: a notice to acknowledge and the two kinds of
// question. Each writes its button list into junk first, as ShowMessage expects.

#include <string>
#include <vector>

namespace iconbook {

// A message box with the okay button alone.
void ShowNotice(const std::string& message);
// A message box with the yes and no buttons; true for yes.
bool AskYesNo(const std::string& question);
// A message box with the okay and cancel buttons; true for okay.
bool AskOkayCancel(const std::string& question);

// Writes the lines into junk, one a line, for a dialog's list file.
void WriteJunk(const std::vector<std::string>& lines);

}  // namespace iconbook
