#pragma once
// Beside a list whose entries are cut to the chooser's width, the whole text of the entry
// under the selection, in the framed box right of the list chooser, folded at blanks.

#include <string>
#include <vector>

#include "dialogs/box_beside.h"
#include "dialogs/list_chooser.h"

namespace iconbook {

struct Console;

class DetailsBeside : public ListCompanion {
 public:
  // details[k] is the text of entry k + 1.
  DetailsBeside(Console& s, std::vector<std::string> details);
  // Draws the box, then the text of the entry, folded to the box's width; what does not fit
  // in its rows is cut with the cut mark. Hides and shows the pointer.
  void Show(const std::string& entry, int number) override;
  // Puts back the screen under the box. Hides and shows the pointer.
  void Close() override;

 private:
  Console& s_;
  BoxBeside box_;
  std::vector<std::string> details_;
};

}  // namespace iconbook
