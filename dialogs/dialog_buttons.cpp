#include "dialogs/dialog_buttons.h"

#include "console/console.h"
#include "dialogs/dialog_keys.h"
#include "input/close_request.h"
#include "input/keyboard_clock.h"
#include "input/pointer.h"
#include "platform/keys.h"
#include "video/screen.h"

namespace iconbook {

namespace {

// Enter gives the first button, the affirmative one; Esc the last. 0 for any other key.
int KeyAnswer(KeyPress key, int button_count) {
  if (key.Is(Key::Enter)) return 1;
  if (key.Is(Key::Esc)) return button_count;
  return 0;
}

// The button under a left press, 0 when none.
int PressedButton(Console& s, const std::vector<Button>& buttons) {
  // The buttons first: the place read after them is at least as new as the press, never the
  // place the pointer left just before a quick move and click (Yes for a click on No).
  if (PointerButtons(s.input) != 1) return 0;
  const int px = PointerX(s.input);
  const int py = PointerY(s.input);
  int pressed = 0;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (Hit(buttons[i], px, py)) pressed = static_cast<int>(i) + 1;
  return pressed;
}

}  // namespace

bool Hit(const Button& b, int x, int y) {
  return b.left <= x && x <= b.left + b.width && b.top <= y && y <= b.top + b.height;
}

void DrawRaisedFrame(Console& s, int x1, int y1, int x2, int y2) {
  DrawBox(s.screen, x1, y1, x2, y2);
  DrawBox(s.screen, x1 + 2, y1 + 2, x2 - 2, y2 - 2);
  DrawLine(s.screen, x1 + 1, y2 - 1, x2 - 1, y2 - 1);
  DrawLine(s.screen, x2 - 1, y1 + 1, x2 - 1, y2 - 1);
}

int WaitForAnswer(Console& s, const std::vector<Button>& buttons) {
  const int button_count = static_cast<int>(buttons.size());
  // A press already down when the box opened (the second press of the double click that
  // chose what the box asks about) is not an answer: only a press begun while it is open is.
  bool released = false;
  DialogKeys keys;
  for (;;) {
    if (CloseRequested(s.input)) return button_count;
    if (const KeyPress key = ReadKey(s.input); keys.Takes(key))
      if (const int answer = KeyAnswer(key, button_count)) return answer;
    if (!released) {
      released = PointerButtons(s.input) == 0;
      continue;
    }
    if (const int answer = PressedButton(s, buttons)) return answer;
  }
}

}  // namespace iconbook
