#include "dialogs/text_box.h"

#include <algorithm>

#include "base/fatal.h"
#include "base/rounding.h"
#include "console/console.h"
#include "dialogs/dialog_buttons.h"
#include "input/keyboard_clock.h"
#include "input/pointer.h"
#include "pictures/picture.h"
#include "video/screen.h"
#include "video/text_cells.h"

namespace iconbook {

namespace {

constexpr const char* kButton = "okay.pic";

// The box on text cells: its corners, the lines' first cell, and the button's place.
struct TextBoxPlace {
  int x1, y1, x2, y2;
  int row, column;
  Button button;
};

TextBoxPlace PlaceTextBox(Console& s, const std::vector<std::string>& lines) {
  LoadPicture(kButton, s.PictureBuffer);
  const int button_width = s.PictureBuffer.width();
  const int button_height = s.PictureBuffer.height();
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, TextCells(line));
  // As wide as the message box makes a box for its longest line; as tall as the lines with
  // half a row above them, a row's gap and the button, and a row below it. The lines stand on
  // text rows.
  const int lines_height = 16 * static_cast<int>(lines.size());
  const int width = std::max(widest * 8, button_width) + 48;
  const int height = lines_height + button_height + 40;
  const int column = 40 - FloorDiv(widest, 2);
  const int x1 = 8 * (column - 1) - 24;
  const int y1 = 16 * FloorDiv(kScreenHeight - height + 16, 32) - 8;
  const int x2 = x1 + width - 1;
  const int y2 = y1 + height - 1;
  if (x1 < 0 || y1 < 0 || x2 >= kScreenWidth || y2 >= kScreenHeight)
    Fatal("the text box of " + std::to_string(lines.size()) + " lines is " + std::to_string(width) +
          " x " + std::to_string(height) + " pixels, larger than the screen");
  const int button_top = y1 + 24 + lines_height;
  return {x1,
          y1,
          x2,
          y2,
          (y1 + 8) / 16 + 1,
          column,
          {kButton, button_width, button_height, RoundHalfEven((x1 + x2 - button_width) / 2.0),
           button_top}};
}

void DrawTextBox(Console& s, const TextBoxPlace& box, const std::vector<std::string>& lines,
                 ImageBuffer& save) {
  const int x1 = box.x1, y1 = box.y1, x2 = box.x2, y2 = box.y2;
  TogglePointer(s.input);
  CaptureImage(s.screen, x1, y1, x2, y2, save);
  FillBox(s.screen, x1, y1, x2, y2, 0);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SetTextCursor(s.screen, box.row + static_cast<int>(i), box.column);
    PrintText(s.screen, lines[i], false);
  }
  DrawRaisedFrame(s, x1, y1, x2, y2);
  LoadPicture(box.button.picture, s.PictureBuffer);
  PutImage(s.screen, box.button.left, box.button.top, s.PictureBuffer, PutMode::Pset);
  TogglePointer(s.input);
}

}  // namespace

void ShowTextBox(Console& s, const std::vector<std::string>& lines) {
  const TextBoxPlace box = PlaceTextBox(s, lines);
  // Larger than DialogSaveBuffer holds: the box keeps the screen under it itself.
  ImageBuffer save("the text box's save buffer",
                   ImageBytes(box.x2 - box.x1 + 1, box.y2 - box.y1 + 1) / 2 + 1);
  DrawTextBox(s, box, lines, save);
  DiscardKeys(s.input);
  // Until the button is pressed, Enter or Esc, or a close.
  WaitForAnswer(s, {box.button});
  TogglePointer(s.input);
  PutImage(s.screen, box.x1, box.y1, save, PutMode::Pset);
  TogglePointer(s.input);
}

}  // namespace iconbook
