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

// Where the box, the prompt and the field go for a prompt.
struct EntryBox {
  int column;   // the prompt's and the field's first text column
  int x1, x2;   // the box's left and right
  int f1, f2;   // the field's
  int visible;  // the field holds this many characters and, after them, a cell for the cursor
};

EntryBox BoxFor(const std::string& prompt) {
  const int length = static_cast<int>(prompt.size());
  if (length < 1 || length > kLongestPrompt)
    Fatal("the text entry prompt \"" + prompt + "\" has " + std::to_string(length) +
          " characters; it must have 1 to " + std::to_string(kLongestPrompt));
  const int column = 40 - FloorDiv(length, 2);
  return {column,
          8 * column - 24,
          8 * column + 8 * length,
          8 * column - 14,
          8 * column + 8 * length - 6,
          length - 1};
}

void DrawEntryBox(const EntryBox& box, const std::string& prompt) {
  const int x1 = box.x1, x2 = box.x2, f1 = box.f1, f2 = box.f2;
  TogglePointer();
  CaptureImage(x1, 208, x2, 304, state.DialogSaveBuffer);
  PutImage(x1, 208, state.DialogSaveBuffer, PutMode::Xor);
  SetTextCursor(15, box.column);
  PrintText(prompt, false);
  // Raised box, sunken field.
  DrawBox(x1, 208, x2, 304);
  DrawBox(x1 + 2, 210, x2 - 2, 302);
  DrawLine(x1 + 1, 303, x2 - 1, 303);
  DrawLine(x2 - 1, 209, x2 - 1, 303);
  DrawBox(f1 + 2, 250, f2 - 2, 278);
  DrawLine(f1 + 1, 249, f1 + 1, 279);
  DrawLine(f1 + 1, 249, f2 - 1, 249);
  SetTextCursor(kTextRow, box.column);
  TogglePointer();
}

// The text being edited and what the field shows of it.
struct Field {
  std::string text;
  int offset = 0;  // the cursor's place counted from the end of the text, 0 or negative
  bool insert_mode = false;
  bool erase_tail = false;  // the text got shorter: the cell after its end must be cleared
  bool accepted = false;
  bool cancelled = false;
  int first_shown = 0;    // index of the text's first character in the field
  int cursor_column = 0;  // screen column of the cursor drawn last, 0 before the first

  int cursor() const { return static_cast<int>(text.size()) + offset; }
  bool done() const { return accepted || cancelled; }
};

// The first pass shows the field at once; later ones wait for a key or a close request.
std::string NextKey(bool first_pass) {
  std::string key = ReadKey();
  if (!first_pass)
    while (key.empty() && !CloseRequested()) key = ReadKey();
  return key;
}

void TypeCharacter(Field& f, char c) {
  const auto upos = static_cast<std::size_t>(f.cursor());
  if (f.offset == 0) {
    f.text += c;
  } else if (f.insert_mode) {
    f.text.insert(upos, 1, c);
  } else {
    f.text[upos] = c;
    ++f.offset;
  }
}

// Edits the text for the key; true when the text changed.
bool ApplyKey(Field& f, const std::string& key) {
  const int pos = f.cursor();
  const auto upos = static_cast<std::size_t>(pos);
  const auto named = KeyOfCode(key);
  const auto code = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
  if (named == Key::Left) {
    if (pos > 0) --f.offset;
  } else if (named == Key::Right) {
    if (f.offset < 0) ++f.offset;
  } else if (named == Key::Delete) {
    if (f.offset >= 0) return false;
    f.text.erase(upos, 1);
    ++f.offset;
    f.erase_tail = true;
    return true;
  } else if (named == Key::Insert) {
    f.insert_mode = !f.insert_mode;
  } else if (named == Key::Backspace) {
    if (pos <= 0) return false;
    f.text.erase(upos - 1, 1);
    f.erase_tail = true;
    return true;
  } else if (named == Key::Esc) {
    f.cancelled = true;
  } else if (named == Key::Enter) {
    f.accepted = true;
  } else if (key.size() == 1 && code >= 32 && code <= 126) {
    TypeCharacter(f, key[0]);
    return true;
  }
  return false;
}

// Scrolls the field just enough that the cursor's cell stays inside it; true when it moved.
bool ScrollToCursor(Field& f, int visible) {
  const int before = f.first_shown;
  if (f.cursor() < f.first_shown) f.first_shown = f.cursor();
  if (f.cursor() > f.first_shown + visible) f.first_shown = f.cursor() - visible;
  return f.first_shown != before;
}

// Takes the old cursor away, prints the text when it changed and draws the cursor: a bar in
// insert mode, a box over the cell otherwise.
void ShowField(Field& f, const EntryBox& box, bool redraw, bool scrolled) {
  const int visible = box.visible;
  TogglePointer();
  if (f.cursor_column != 0)
    DrawBox(CursorLeft(f.cursor_column), kCursorTop, CursorRight(f.cursor_column), kCursorBottom,
            0);
  if (f.erase_tail || redraw) {
    const int shown_end = static_cast<int>(f.text.size()) - f.first_shown;
    if (f.erase_tail) {
      f.erase_tail = false;
      if (shown_end >= 0 && shown_end <= visible) {
        SetTextCursor(kTextRow, box.column + shown_end);
        PrintText(" ", false);
      }
    }
    std::string shown = f.text.substr(static_cast<std::size_t>(f.first_shown),
                                      static_cast<std::size_t>(visible + 1));
    // After a scroll, cells the text no longer reaches may still hold old characters.
    if (scrolled) shown.resize(static_cast<std::size_t>(visible + 1), ' ');
    SetTextCursor(kTextRow, box.column);
    PrintText(shown, true);
  }
  f.cursor_column = box.column + f.cursor() - f.first_shown;
  if (f.insert_mode)
    DrawLine(CursorLeft(f.cursor_column), kCursorTop, CursorLeft(f.cursor_column), kCursorBottom);
  else
    DrawBox(CursorLeft(f.cursor_column), kCursorTop, CursorRight(f.cursor_column), kCursorBottom);
  TogglePointer();
}

}  // namespace

std::string EnterText(const std::string& prompt) {
  const EntryBox box = BoxFor(prompt);
  DiscardKeys();
  DrawEntryBox(box, prompt);

  Field f;
  bool first_pass = true;
  while (!f.done()) {
    const std::string key = NextKey(first_pass);
    // Closing the launcher cancels the entry, as Esc does.
    if (CloseRequested()) {
      f.cancelled = true;
      break;
    }
    const bool changed = ApplyKey(f, key);
    const bool scrolled = ScrollToCursor(f, box.visible);
    ShowField(f, box, first_pass || changed || scrolled, scrolled);
    first_pass = false;
  }

  const std::string result = f.accepted ? f.text : "";
  PutImage(box.x1, 208, state.DialogSaveBuffer, PutMode::Pset);
  return result;
}

}  // namespace iconbook
