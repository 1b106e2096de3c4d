#include "dialogs/message_box.h"

#include <algorithm>
#include <vector>

#include "base/fatal.h"
#include "base/rounding.h"
#include "dialogs/dialog_keys.h"
#include "platform/channels.h"
#include "platform/close_request.h"
#include "platform/keyboard_clock.h"
#include "platform/keys.h"
#include "platform/picture.h"
#include "platform/platform_session.h"
#include "platform/pointer.h"
#include "platform/screen.h"
#include "platform/text_cells.h"

namespace iconbook {

namespace {

struct Button {
  std::string picture;
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
};

[[noreturn]] void CannotShow(const std::string& message, const std::string& why) {
  Fatal("the message box \"" + message + "\" " + why);
}

// The button pictures are loaded once here only for their sizes; only one picture is held
// in memory at a time, so each is loaded again when it is drawn.
std::vector<Button> ReadButtons(PlatformSession& s, const std::string& list_file, int count) {
  std::vector<Button> buttons(static_cast<std::size_t>(count));
  const int channel = FreeChannel(s);
  OpenChannel(s, list_file, channel, ChannelMode::Input);
  for (auto& button : buttons) {
    button.picture = ReadField(s, channel);
    LoadPicture(button.picture, s.PictureBuffer);
    button.width = s.PictureBuffer.width();
    button.height = s.PictureBuffer.height();
  }
  CloseChannel(s, channel);
  return buttons;
}

bool Hit(const Button& b, int x, int y) {
  // One pixel past the right and bottom edges still counts.
  return b.left <= x && x <= b.left + b.width && b.top <= y && y <= b.top + b.height;
}

// Where the box and its text go; the buttons get their places from it.
struct BoxPlace {
  int x1, y1, x2, y2;
  int width;
  int row, column;  // the message's text cell
};

BoxPlace PlaceBox(const PlatformSession& s, const std::string& message,
                  const std::vector<Button>& buttons) {
  const int length = TextCells(message);
  int width = 0;
  int tallest = 0;
  for (const auto& b : buttons) {
    width += b.width + 10;
    tallest = std::max(tallest, b.height);
  }
  width = std::max(width, length * 8 + 48);
  const int height = tallest + 40;
  const int x1 = RoundHalfEven(320 - width / 2.0);
  const int y1 = RoundHalfEven(240 - height / 2.0);
  const int x2 = RoundHalfEven(width / 2.0 + 320);
  const int y2 = RoundHalfEven(height / 2.0 + 240);
  if (x1 < 0 || y1 < 0 || x2 >= kScreenWidth || y2 >= kScreenHeight)
    CannotShow(message, "is " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels, larger than the screen");
  if (ImageBytes(x2 - x1 + 1, y2 - y1 + 1) > s.DialogSaveBuffer.capacity_bytes())
    CannotShow(message, "is too large for " + s.DialogSaveBuffer.name());
  return {x1, y1, x2, y2, width, FloorDiv(y1, 16) + 2, 40 - FloorDiv(length, 2)};
}

// Spreads the buttons evenly across the box, centred on the space below the text.
void PlaceButtons(const BoxPlace& box, std::vector<Button>& buttons) {
  int widths = 0;
  for (const auto& b : buttons) widths += b.width;
  const int count = static_cast<int>(buttons.size());
  const int gap = RoundHalfEven(static_cast<double>(box.width - widths) / (count + 1));
  const int centre = RoundHalfEven(box.y2 - (box.y2 - box.y1 - 32) / 2.0);
  int x = box.x1;
  for (auto& b : buttons) {
    x += gap;
    b.left = x;
    x += b.width;
    b.top = RoundHalfEven(centre - b.height / 2.0);
  }
}

void DrawMessageBox(PlatformSession& s, const BoxPlace& box, const std::string& message,
                    const std::vector<Button>& buttons) {
  const int x1 = box.x1, y1 = box.y1, x2 = box.x2, y2 = box.y2;
  TogglePointer(s);
  CaptureImage(s, x1, y1, x2, y2, s.DialogSaveBuffer);
  PutImage(s, x1, y1, s.DialogSaveBuffer, PutMode::Xor);
  SetTextCursor(s, box.row, box.column);
  PrintText(s, message, false);
  // Raised look: the bottom and right edges are three pixels thick.
  DrawBox(s, x1, y1, x2, y2);
  DrawBox(s, x1 + 2, y1 + 2, x2 - 2, y2 - 2);
  DrawLine(s, x1 + 1, y2 - 1, x2 - 1, y2 - 1);
  DrawLine(s, x2 - 1, y1 + 1, x2 - 1, y2 - 1);
  for (const auto& b : buttons) {
    LoadPicture(b.picture, s.PictureBuffer);
    PutImage(s, b.left, b.top, s.PictureBuffer, PutMode::Xor);
  }
  TogglePointer(s);
}

// Enter gives the first button, the affirmative one; Esc the last. 0 for any other key.
int KeyAnswer(KeyPress key, int button_count) {
  if (key.Is(Key::Enter)) return 1;
  if (key.Is(Key::Esc)) return button_count;
  return 0;
}

// The button under a left press, 0 when none.
int PressedButton(PlatformSession& s, const std::vector<Button>& buttons) {
  // The buttons first: the place read after them is at least as new as the press, never the
  // place the pointer left just before a quick move and click (Yes for a click on No).
  if (PointerButtons(s) != 1) return 0;
  const int px = PointerX(s);
  const int py = PointerY(s);
  int pressed = 0;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (Hit(buttons[i], px, py)) pressed = static_cast<int>(i) + 1;
  return pressed;
}

int WaitForAnswer(PlatformSession& s, const std::vector<Button>& buttons) {
  const int button_count = static_cast<int>(buttons.size());
  // A press already down when the box opened (the second press of the double click that
  // chose what the box asks about) is not an answer: only a press begun while it is open is.
  bool released = false;
  DialogKeys keys;
  for (;;) {
    // Closing the launcher answers with the last button, the declining one in every use.
    if (CloseRequested(s)) return button_count;
    if (const KeyPress key = ReadKey(s); keys.Takes(key))
      if (const int answer = KeyAnswer(key, button_count)) return answer;
    if (!released) {
      released = PointerButtons(s) == 0;
      continue;
    }
    if (const int answer = PressedButton(s, buttons)) return answer;
  }
}

}  // namespace

int ShowMessage(PlatformSession& s, const std::string& list_file, int button_count,
                const std::string& message) {
  if (button_count < 1)
    CannotShow(message, "needs at least one button, not " + std::to_string(button_count));
  std::vector<Button> buttons = ReadButtons(s, list_file, button_count);
  const BoxPlace box = PlaceBox(s, message, buttons);
  PlaceButtons(box, buttons);
  DrawMessageBox(s, box, message, buttons);
  // Keys typed before the box opened (an Enter on the desk) must not answer it.
  DiscardKeys(s);
  const int answer = WaitForAnswer(s, buttons);
  TogglePointer(s);
  PutImage(s, box.x1, box.y1, s.DialogSaveBuffer, PutMode::Pset);
  TogglePointer(s);
  return answer;
}

}  // namespace iconbook
