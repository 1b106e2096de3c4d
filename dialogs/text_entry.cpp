#include "dialogs/text_entry.h"

#include "base/fatal.h"
#include "base/rounding.h"
#include "base/text.h"
#include "base/text_decoding.h"
#include "console/console.h"
#include "dialogs/dialog_keys.h"
#include "dialogs/questions.h"
#include "input/close_request.h"
#include "input/keyboard_clock.h"
#include "input/pointer.h"
#include "platform/keys.h"
#include "video/font.h"
#include "video/screen.h"
#include "video/text_cells.h"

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
  const int length = TextCells(prompt);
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

void DrawEntryBox(Console& s, const EntryBox& box, const std::string& prompt) {
  const int x1 = box.x1, x2 = box.x2, f1 = box.f1, f2 = box.f2;
  TogglePointer(s.input);
  CaptureImage(s.screen, x1, 208, x2, 304, s.DialogSaveBuffer);
  PutImage(s.screen, x1, 208, s.DialogSaveBuffer, PutMode::Xor);
  SetTextCursor(s.screen, 15, box.column);
  PrintText(s.screen, prompt, false);
  // Raised box, sunken field.
  DrawBox(s.screen, x1, 208, x2, 304);
  DrawBox(s.screen, x1 + 2, 210, x2 - 2, 302);
  DrawLine(s.screen, x1 + 1, 303, x2 - 1, 303);
  DrawLine(s.screen, x2 - 1, 209, x2 - 1, 303);
  DrawBox(s.screen, f1 + 2, 250, f2 - 2, 278);
  DrawLine(s.screen, f1 + 1, 249, f1 + 1, 279);
  DrawLine(s.screen, f1 + 1, 249, f2 - 1, 249);
  SetTextCursor(s.screen, kTextRow, box.column);
  TogglePointer(s.input);
}

// The text being edited, as characters, and what the field shows of it. Places along the text
// count characters, so no key ever leaves half of one; places on the screen count cells.
struct Field {
  std::u32string text;
  int offset = 0;  // the cursor's place counted from the end of the text, 0 or negative
  bool insert_mode = false;
  // A text given to edit starts selected: a character typed replaces it whole, Backspace or
  // Delete clears it, an arrow or Insert keeps it and starts editing it.
  bool selected = false;
  bool accepted = false;
  bool cancelled = false;
  int first_shown = 0;    // index of the text's first character in the field
  int cursor_column = 0;  // screen column of the cursor drawn last, 0 before the first
  int cursor_cells = 1;   // and how many cells it covered

  int cursor() const { return static_cast<int>(text.size()) + offset; }
  bool done() const { return accepted || cancelled; }
};

// The first pass shows the field at once; later ones wait for a key the entry takes or a
// close request.
KeyPress NextKey(Console& s, DialogKeys& keys, bool first_pass) {
  KeyPress key = ReadKey(s.input);
  if (!keys.Takes(key)) key = {};
  if (!first_pass)
    while (key.empty() && !CloseRequested(s.input)) {
      key = ReadKey(s.input);
      if (!keys.Takes(key)) key = {};
    }
  return key;
}

void TypeCharacter(Field& f, char32_t c) {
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

// The first key on a selected text: what it makes of the selection; false when the key is then
// to act as on any text.
bool ApplyToSelection(Field& f, KeyPress key) {
  const auto named = key.named();
  const auto typed = key.typed();
  if ((typed && IsTypedCharacter(*typed)) || named == Key::Backspace || named == Key::Delete) {
    f.selected = false;
    f.text.clear();
    f.offset = 0;
    f.first_shown = 0;
    return !typed;
  }
  if (named == Key::Left || named == Key::Right || named == Key::Insert) f.selected = false;
  return false;
}

// Edits the text for the key.
void ApplyKey(Field& f, KeyPress key) {
  if (f.selected && ApplyToSelection(f, key)) return;
  const int pos = f.cursor();
  const auto upos = static_cast<std::size_t>(pos);
  const auto named = key.named();
  const auto typed = key.typed();
  if (named == Key::Left) {
    if (pos > 0) --f.offset;
  } else if (named == Key::Right) {
    if (f.offset < 0) ++f.offset;
  } else if (named == Key::Delete) {
    if (f.offset >= 0) return;
    f.text.erase(upos, 1);
    ++f.offset;
  } else if (named == Key::Insert) {
    f.insert_mode = !f.insert_mode;
  } else if (named == Key::Backspace) {
    if (pos <= 0) return;
    f.text.erase(upos - 1, 1);
  } else if (named == Key::Esc) {
    f.cancelled = true;
  } else if (named == Key::Enter) {
    f.accepted = true;
  } else if (typed && IsTypedCharacter(*typed)) {
    TypeCharacter(f, *typed);
  }
}

// The cells of the text from the first character shown up to the one at `end`.
int CellsShownBefore(const Field& f, int end) {
  const auto first = static_cast<std::size_t>(f.first_shown);
  return TextCells(
      std::u32string_view(f.text).substr(first, static_cast<std::size_t>(end) - first));
}

// The cells the cursor covers: the character under it, or one cell after the text's end.
int CursorCells(const Field& f) {
  return f.offset < 0 ? CellsOf(f.text[static_cast<std::size_t>(f.cursor())]) : 1;
}

// Scrolls the field just enough that the cursor's cells stay inside it.
void ScrollToCursor(Field& f, int visible) {
  if (f.cursor() < f.first_shown) f.first_shown = f.cursor();
  while (CellsShownBefore(f, f.cursor()) + CursorCells(f) > visible + 1) ++f.first_shown;
}

// Takes the old cursor away, prints the text and draws the cursor: a bar in insert mode, a box
// over the character otherwise. The text is printed on every pass: taking the cursor away may
// clear pixels of a glyph that reaches its cell's edges, as Unifont's may.
void ShowField(Console& s, Field& f, const EntryBox& box) {
  const int visible = box.visible;
  TogglePointer(s.input);
  if (f.cursor_column != 0)
    DrawBox(s.screen, CursorLeft(f.cursor_column), kCursorTop,
            CursorRight(f.cursor_column + f.cursor_cells - 1), kCursorBottom, 0);
  std::u32string shown = FittingCells(
      std::u32string_view(f.text).substr(static_cast<std::size_t>(f.first_shown)), visible + 1);
  const int text_cells = TextCells(shown);
  // Cells the text no longer reaches (after a removal, a scroll, or a wide character that does
  // not fit at the end) may still hold old characters.
  shown.append(static_cast<std::size_t>(visible + 1 - text_cells), U' ');
  SetTextCursor(s.screen, kTextRow, box.column);
  PrintCharacters(s.screen, shown, true);
  // A selected text is drawn inverted, as a marked menu item is, short of the pixel column the
  // cursor's bar after it takes.
  if (f.selected)
    for (int y = kCursorTop; y < kCursorTop + 16; ++y)
      for (int x = 8 * (box.column - 1); x < 8 * (box.column - 1 + text_cells) - 1; ++x)
        SetPixel(s.screen, x, y, 15 - s.screen.At(x, y));
  f.cursor_column = box.column + CellsShownBefore(f, f.cursor());
  f.cursor_cells = CursorCells(f);
  if (f.insert_mode)
    DrawLine(s.screen, CursorLeft(f.cursor_column), kCursorTop, CursorLeft(f.cursor_column),
             kCursorBottom);
  else
    DrawBox(s.screen, CursorLeft(f.cursor_column), kCursorTop,
            CursorRight(f.cursor_column + f.cursor_cells - 1), kCursorBottom);
  TogglePointer(s.input);
}

}  // namespace

std::optional<std::string> EditText(Console& s, const std::string& prompt,
                                    const std::string& initial) {
  const EntryBox box = BoxFor(prompt);
  DiscardKeys(s.input);
  DrawEntryBox(s, box, prompt);

  Field f;
  // A text to edit: the cursor after it, and what is typed goes in rather than over it.
  f.text = DecodeText(initial);
  f.insert_mode = !initial.empty();
  f.selected = !initial.empty();
  DialogKeys keys;
  bool first_pass = true;
  while (!f.done()) {
    const KeyPress key = NextKey(s, keys, first_pass);
    // Closing the launcher cancels the entry, as Esc does.
    if (CloseRequested(s.input)) {
      f.cancelled = true;
      break;
    }
    ApplyKey(f, key);
    ScrollToCursor(f, box.visible);
    ShowField(s, f, box);
    first_pass = false;
  }

  // Typed text is kept as UTF-8, as the host's names are; a text given is kept as it was
  // wherever it was not edited, in its own code page: one of DOS's stays code page 437 while
  // every character has a code there.
  std::optional<std::string> result;
  bool cp437_lost = false;
  if (f.accepted && f.text == DecodeText(initial)) {
    result = initial;
  } else if (f.accepted) {
    const WrittenText written = WrittenLike(initial, f.text);
    result = written.bytes;
    cp437_lost = written.cp437_lost;
  }
  PutImage(s.screen, box.x1, 208, s.DialogSaveBuffer, PutMode::Pset);
  if (cp437_lost) ShowNotice(s, kCp437LostNotice);
  return result;
}

std::string EnterText(Console& s, const std::string& prompt) {
  return EditText(s, prompt, "").value_or("");
}

}  // namespace iconbook
