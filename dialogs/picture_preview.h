#pragma once
// Beside the list of pictures, the picture under the selection as it will look on the desk,
// in a framed box of its own to the right of the list chooser: for "Add an Icon".

#include <string>

#include "base/image_buffer.h"
#include "dialogs/box_beside.h"
#include "dialogs/list_chooser.h"

namespace iconbook {

struct Console;

class PicturePreview : public ListCompanion {
 public:
  explicit PicturePreview(Console& s);
  // Draws the box the first time, then the entry's picture in it, centred, drawn as the desk
  // draws icons; a picture larger than the box shows its top left part, and a file that is no
  // picture the launcher can show says so. Hides and shows the pointer.
  void Show(const std::string& entry, int number) override;
  // Puts back the screen under the box. Hides and shows the pointer.
  void Close() override;

 private:
  Console& s_;
  BoxBeside box_;
  ImageBuffer picture_;
};

}  // namespace iconbook
