#include "dialogs/text_box.h"

#include <algorithm>

#include "base/fatal.h"
#include "base/rounding.h"
#include "dialogs/dialog_keys.h"
#include "platform/close_request.h"
#include "platform/keyboard_clock.h"
#include "platform/picture.h"
#include "platform/platform_session.h"
#include "platform/pointer.h"
#include "platform/screen.h"
#include "platform/text_cells.h"

namespace iconbook {

namespace {

constexpr const char* kButton = "okay.pic";

// The box on text cells: its corners, the lines' first cell, and the button's place.
struct TextBoxPlace {
  int x1, y1, x2, y2;
  int row, column;
  int button_left, button_top, button_width, button_height;
};

TextBoxPlace PlaceTextBox(PlatformSession& s, const std::vector<std::string>& lines) {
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
          RoundHalfEven((x1 + x2 - button_width) / 2.0),
          button_top,
          button_width,
          button_height};
}

void DrawTextBox(PlatformSession& s, const TextBoxPlace& box, const std::vector<std::string>& lines,
                 ImageBuffer& save) {
  const int x1 = box.x1, y1 = box.y1, x2 = box.x2, y2 = box.y2;
  TogglePointer(s);
  CaptureImage(s, x1, y1, x2, y2, save);
  FillBox(s, x1, y1, x2, y2, 0);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SetTextCursor(s, box.row + static_cast<int>(i), box.column);
    PrintText(s, lines[i], false);
  }
  // The message box's raised frame: the bottom and right edges three pixels thick.
  DrawBox(s, x1, y1, x2, y2);
  DrawBox(s, x1 + 2, y1 + 2, x2 - 2, y2 - 2);
  DrawLine(s, x1 + 1, y2 - 1, x2 - 1, y2 - 1);
  DrawLine(s, x2 - 1, y1 + 1, x2 - 1, y2 - 1);
  LoadPicture(kButton, s.PictureBuffer);
  PutImage(s, box.button_left, box.button_top, s.PictureBuffer, PutMode::Pset);
  TogglePointer(s);
}

// Until the button is pressed (a press begun while the box is open), Enter or Esc, or a close.
void WaitForOkay(PlatformSession& s, const TextBoxPlace& box) {
  DialogKeys keys;
  bool released = false;
  while (!CloseRequested(s)) {
    if (const KeyPress key = ReadKey(s); keys.Takes(key))
      if (key.Is(Key::Enter) || key.Is(Key::Esc)) return;
    const std::uint16_t buttons = PointerButtons(s);
    if (!released) {
      released = buttons == 0;
      continue;
    }
    if (buttons != 1) continue;
    const int x = PointerX(s);
    const int y = PointerY(s);
    if (box.button_left <= x && x <= box.button_left + box.button_width && box.button_top <= y &&
        y <= box.button_top + box.button_height)
      return;
  }
}

}  // namespace

void ShowTextBox(PlatformSession& s, const std::vector<std::string>& lines) {
  const TextBoxPlace box = PlaceTextBox(s, lines);
  // Larger than DialogSaveBuffer holds: the box keeps the screen under it itself.
  ImageBuffer save("the text box's save buffer",
                   ImageBytes(box.x2 - box.x1 + 1, box.y2 - box.y1 + 1) / 2 + 1);
  DrawTextBox(s, box, lines, save);
  DiscardKeys(s);
  WaitForOkay(s, box);
  TogglePointer(s);
  PutImage(s, box.x1, box.y1, save, PutMode::Pset);
  TogglePointer(s);
}

}  // namespace iconbook
