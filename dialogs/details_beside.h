#pragma once
// Beside a list whose entries are cut to the chooser's width, the whole of the entry under the
// selection, in the framed box right of the list chooser: its texts folded at blanks, each
// begun on a row of its own, under the entry's picture when it has one.

#include <functional>
#include <string>
#include <vector>

#include "base/image_buffer.h"
#include "dialogs/box_beside.h"
#include "dialogs/list_chooser.h"

namespace iconbook {

struct Console;

// What the box shows for one entry: a picture file drawn at the top, centred ("" for none), then
// each text.
struct EntryDetails {
  std::string picture;
  std::vector<std::string> texts;
};

class DetailsBeside : public ListCompanion {
 public:
  // details[k] is the text of entry k + 1.
  DetailsBeside(Console& s, std::vector<std::string> details);
  // What to show for entry `number` (from 1), asked only when the selection comes to it, so a
  // list of many thousand entries costs nothing for those never selected.
  DetailsBeside(Console& s, std::function<EntryDetails(int number)> details_of);
  // Draws the box, then the entry's picture and texts, folded to the box's width; what does not
  // fit in its rows is cut with the cut mark. Hides and shows the pointer.
  void Show(const std::string& entry, int number) override;
  // Puts back the screen under the box. Hides and shows the pointer.
  void Close() override;

 private:
  // Draws the picture at the top of the box; returns the first text row under it.
  int DrawPicture(const std::string& picture_file);

  Console& s_;
  BoxBeside box_;
  std::function<EntryDetails(int)> details_of_;
  ImageBuffer picture_;
};

}  // namespace iconbook
