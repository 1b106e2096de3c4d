#include "dialogs/text_entry.h"

#include "base/fatal.h"
#include "base/rounding.h"
#include "base/state.h"
#include "platform/close_request.h"
#include "platform/keyboard_clock.h"
#include "platform/keys.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace iconbook {

namespace {

constexpr int kTextRow = 17;
constexpr int kCursorTop = 256;
constexpr int kCursorBottom = 272;
// Longer prompts put the box past the screen's edges and DialogSaveBuffer's size.
constexpr int kLongestPrompt = 73;

// The cursor cell of screen column c: the text cell and one pixel to its left.
int CursorLeft(int c) {
  return 8 * c - 9;
}
int CursorRight(int c) {
  return 8 * c - 1;
}

}  // namespace

std::string EnterText(const std::string& prompt) {
  const int length = static_cast<int>(prompt.size());
  if (length < 1 || length > kLongestPrompt)
    Fatal("the text entry prompt \"" + prompt + "\" has " + std::to_string(length) +
          " characters; it must have 1 to " + std::to_string(kLongestPrompt));
  const int column = 40 - FloorDiv(length, 2);
  const int x1 = 8 * column - 24;
  const int x2 = 8 * column + 8 * length;
  const int f1 = 8 * column - 14;
  const int f2 = 8 * column + 8 * length - 6;
  // The field holds this many characters and, after them, one more cell for the cursor.
  const int visible = length - 1;

  DiscardKeys();
  TogglePointer();
  CaptureImage(x1, 208, x2, 304, state.DialogSaveBuffer);
  PutImage(x1, 208, state.DialogSaveBuffer, PutMode::Xor);
  SetTextCursor(15, column);
  PrintText(prompt, false);
  // Raised box, sunken field.
  DrawBox(x1, 208, x2, 304);
  DrawBox(x1 + 2, 210, x2 - 2, 302);
  DrawLine(x1 + 1, 303, x2 - 1, 303);
  DrawLine(x2 - 1, 209, x2 - 1, 303);
  DrawBox(f1 + 2, 250, f2 - 2, 278);
  DrawLine(f1 + 1, 249, f1 + 1, 279);
  DrawLine(f1 + 1, 249, f2 - 1, 249);
  SetTextCursor(kTextRow, column);
  TogglePointer();

  std::string text;
  int offset = 0;  // the cursor's place counted from the end of the text, 0 or negative
  bool insert_mode = false;
  bool erase_tail = false;
  bool accepted = false;
  bool cancelled = false;
  int first_shown = 0;    // index of the text's first character in the field
  int cursor_column = 0;  // screen column of the cursor drawn last, 0 before the first
  bool first_pass = true;

  while (!accepted && !cancelled) {
    std::string key = ReadKey();
    bool redraw = first_pass;
    if (!first_pass)
      while (key.empty() && !CloseRequested()) key = ReadKey();
    // Closing the launcher cancels the entry, as Esc does.
    if (CloseRequested()) {
      cancelled = true;
      break;
    }

    const int len = static_cast<int>(text.size());
    const int pos = len + offset;
    const auto upos = static_cast<std::size_t>(pos);
    const auto named = KeyOfCode(key);
    const auto code = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
    if (named == Key::Left) {
      if (pos > 0) --offset;
    } else if (named == Key::Right) {
      if (offset < 0) ++offset;
    } else if (named == Key::Delete) {
      if (offset < 0) {
        text.erase(upos, 1);
        ++offset;
        redraw = erase_tail = true;
      }
    } else if (named == Key::Insert) {
      insert_mode = !insert_mode;
    } else if (named == Key::Backspace) {
      if (pos > 0) {
        text.erase(upos - 1, 1);
        redraw = erase_tail = true;
      }
    } else if (named == Key::Esc) {
      cancelled = true;
    } else if (named == Key::Enter) {
      accepted = true;
    } else if (key.size() == 1 && code >= 32 && code <= 126) {
      if (offset == 0) {
        text += key[0];
      } else if (insert_mode) {
        text.insert(upos, 1, key[0]);
      } else {
        text[upos] = key[0];
        ++offset;
      }
      redraw = true;
    }

    // Scroll the field just enough that the cursor's cell stays inside it.
    const int new_pos = static_cast<int>(text.size()) + offset;
    const int before = first_shown;
    if (new_pos < first_shown) first_shown = new_pos;
    if (new_pos > first_shown + visible) first_shown = new_pos - visible;
    const bool scrolled = first_shown != before;
    redraw = redraw || scrolled;

    TogglePointer();
    if (cursor_column != 0)
      DrawBox(CursorLeft(cursor_column), kCursorTop, CursorRight(cursor_column), kCursorBottom, 0);
    if (erase_tail || redraw) {
      const int shown_end = static_cast<int>(text.size()) - first_shown;
      if (erase_tail) {
        erase_tail = false;
        if (shown_end >= 0 && shown_end <= visible) {
          SetTextCursor(kTextRow, column + shown_end);
          PrintText(" ", false);
        }
      }
      std::string shown =
          text.substr(static_cast<std::size_t>(first_shown), static_cast<std::size_t>(visible + 1));
      // After a scroll, cells the text no longer reaches may still hold old characters.
      if (scrolled) shown.resize(static_cast<std::size_t>(visible + 1), ' ');
      SetTextCursor(kTextRow, column);
      PrintText(shown, true);
    }
    cursor_column = column + new_pos - first_shown;
    if (insert_mode)
      DrawLine(CursorLeft(cursor_column), kCursorTop, CursorLeft(cursor_column), kCursorBottom);
    else
      DrawBox(CursorLeft(cursor_column), kCursorTop, CursorRight(cursor_column), kCursorBottom);
    TogglePointer();
    first_pass = false;
  }

  const std::string result = accepted ? text : "";
  PutImage(x1, 208, state.DialogSaveBuffer, PutMode::Pset);
  return result;
}

}  // namespace iconbook
