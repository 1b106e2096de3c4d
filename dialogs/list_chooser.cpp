#include "dialogs/list_chooser.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "base/text.h"
#include "base/text_decoding.h"
#include "console/console.h"
#include "dialogs/dialog_keys.h"
#include "input/close_request.h"
#include "input/keyboard_clock.h"
#include "input/pointer.h"
#include "input/timing.h"
#include "machine/channels.h"
#include "pictures/picture.h"
#include "platform/keys.h"
#include "video/screen.h"
#include "video/text_cells.h"

namespace iconbook {

namespace {

constexpr int kBoxLeft = 248;
constexpr int kBoxTop = 80;
constexpr int kBoxRight = 392;
constexpr int kBoxBottom = 320;
constexpr int kFirstListRow = 8;
constexpr int kListRows = 10;
constexpr int kEntryColumn = 35;
constexpr int kRightMarkColumn = 34;
constexpr int kLeftMarkColumn = 47;
// Columns 35 to 48 lie inside the list frame; a longer entry is cut to them, its last cell the
// cut mark.
constexpr int kWindowCells = 14;
constexpr char kRightArrow = '\x1A';
constexpr char kLeftArrow = '\x1B';

// A held scroll button acts once at the press, then again after a pause at a steady pace.
class ScrollRepeat {
 public:
  // True when the button held this pass should act now.
  bool Due(int button, double now) {
    if (button != held_) {
      held_ = button;
      start_ = now;
      repeats_ = 0;
      return true;
    }
    const double elapsed = now - start_;
    if (elapsed < kListRepeatDelaySeconds) return false;
    const auto due = static_cast<int>(std::floor((elapsed - kListRepeatDelaySeconds) /
                                                 kListRepeatIntervalSeconds)) +
                     1;
    if (repeats_ >= due) return false;
    ++repeats_;
    return true;
  }
  void Release() { held_ = 0; }

 private:
  int held_ = 0;
  double start_ = 0;
  int repeats_ = 0;
};

// One open chooser: its entries, what its window shows, how the pointer was used, and this
// pass's input.
struct Chooser {
  std::vector<std::string> entries;
  int top = 1;
  int selected = 1;
  int arrow_row = 0;  // 0 until marks are printed
  // Two clicks on one entry within the double-click time accept it, when the button was let
  // go between them.
  bool click_started = false;
  double click_start = 0;
  int click_entry = 0;
  bool released = false;
  // No button has been seen up since the chooser opened: a press still held from before
  // (the one that chose the command) is not the chooser's.
  bool held_from_before = true;
  bool accepted = false;
  bool cancelled = false;
  ScrollRepeat repeat;

  KeyPress key;
  DialogKeys keys;
  std::uint16_t pressed = 0;
  int px = 0;
  int py = 0;

  int count() const { return static_cast<int>(entries.size()); }
  bool done() const { return accepted || cancelled; }
};

using Action = void (*)(Chooser&);

void MoveUp(Chooser& c) {
  if (c.selected != 1) --c.selected;
}
void MoveDown(Chooser& c) {
  if (c.selected < c.count()) ++c.selected;
}
void PageUp(Chooser& c) {
  c.selected = c.selected > 10 ? c.selected - 10 : 1;
}
void PageDown(Chooser& c) {
  c.selected = c.selected + 10 <= c.count() ? c.selected + 10 : c.count();
}
void GoToFirst(Chooser& c) {
  c.selected = 1;
}
void GoToLast(Chooser& c) {
  c.selected = c.count();
}
void Accept(Chooser& c) {
  c.accepted = true;
}
void Cancel(Chooser& c) {
  c.cancelled = true;
}

struct Button {
  const char* picture;
  int left;
  int top;
  Action action;
  bool scrolls;  // held down, it acts again at the repeat pace
  int width = 0;
  int height = 0;
};

std::vector<std::string> ReadEntries(Console& s, const std::string& list_file) {
  int channel = FreeChannel(s.machine);
  OpenChannel(s.machine, list_file, channel, ChannelMode::Input);
  std::size_t count = 0;
  while (!AtEnd(s.machine, channel)) {
    ReadLine(s.machine, channel);
    ++count;
  }
  CloseChannel(s.machine, channel);
  std::vector<std::string> entries(count);
  channel = FreeChannel(s.machine);
  OpenChannel(s.machine, list_file, channel, ChannelMode::Input);
  for (auto& entry : entries) entry = ReadLine(s.machine, channel);
  CloseChannel(s.machine, channel);
  return entries;
}

// The row's characters: the entry padded to the window, or cut with a mark in the last cell.
std::u32string RowText(const std::string& entry) {
  std::u32string row = CutToCells(DecodeText(entry), kWindowCells);
  row.append(static_cast<std::size_t>(kWindowCells - TextCells(row)), U' ');
  return row;
}

// Each key carries its action, as each button does; a notch of the wheel moves as Up and Down.
constexpr std::pair<Key, Action> kKeyActions[] = {
    {Key::Up, MoveUp},      {Key::Down, MoveDown},      {Key::PgUp, PageUp},  {Key::PgDn, PageDown},
    {Key::Home, GoToFirst}, {Key::End, GoToLast},       {Key::Enter, Accept}, {Key::Esc, Cancel},
    {Key::WheelUp, MoveUp}, {Key::WheelDown, MoveDown},
};

Action KeyAction(KeyPress key) {
  const auto named = key.named();
  if (!named) return nullptr;
  for (const auto& [k, action] : kKeyActions)
    if (k == *named) return action;
  return nullptr;
}

// A typed character selects the next entry beginning with it.
std::optional<char32_t> TypedCharacter(KeyPress key) {
  const auto typed = key.typed();
  if (!typed || !IsTypedCharacter(*typed)) return std::nullopt;
  return *typed;
}

// The first entry after `selected`, round the list back to it, that begins with `c` regardless
// of case; `selected` when there is none.
int NextEntryBeginningWith(const std::vector<std::string>& entries, int selected, char32_t c) {
  const int count = static_cast<int>(entries.size());
  const char32_t wanted = FoldCase(c);
  for (int k = 1; k <= count; ++k) {
    const int e = (selected - 1 + k) % count + 1;
    const std::u32string entry = DecodeText(entries[static_cast<std::size_t>(e - 1)]);
    if (!entry.empty() && FoldCase(entry[0]) == wanted) return e;
  }
  return selected;
}

void SelectByTypedCharacter(Chooser& c) {
  c.selected = NextEntryBeginningWith(c.entries, c.selected, *TypedCharacter(c.key));
}

// Not a button: the row below the window, held like a scroll button.
constexpr int kBelowWindow = 7;

void DrawChooser(Console& s, std::array<Button, 6>& buttons) {
  TogglePointer(s.input);
  CaptureImage(s.screen, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, s.DialogSaveBuffer);
  PutImage(s.screen, kBoxLeft, kBoxTop, s.DialogSaveBuffer, PutMode::Xor);
  DrawBox(s.screen, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
  DrawBox(s.screen, kBoxLeft + 3, kBoxTop + 3, kBoxRight - 3, kBoxBottom - 3);
  DrawBox(s.screen, 256, 108, 384, 280);  // the list frame
  for (auto& b : buttons) {
    LoadPicture(b.picture, s.PictureBuffer);
    b.width = s.PictureBuffer.width();
    b.height = s.PictureBuffer.height();
    PutImage(s.screen, b.left, b.top, s.PictureBuffer, PutMode::Pset);
  }
  TogglePointer(s.input);
}

void PutBackUnderChooser(Console& s) {
  TogglePointer(s.input);
  PutImage(s.screen, kBoxLeft, kBoxTop, s.DialogSaveBuffer, PutMode::Pset);
  TogglePointer(s.input);
}

// Scrolls the window to the selected entry and shows it, marked on both sides.
void ShowEntries(Console& s, Chooser& c) {
  if (c.arrow_row != 0) {
    SetTextCursor(s.screen, c.arrow_row, kRightMarkColumn);
    PrintText(s.screen, " ", true);
    SetTextCursor(s.screen, c.arrow_row, kLeftMarkColumn);
    PrintText(s.screen, " ", true);
  }
  if (c.top + kListRows - 1 < c.selected) c.top = c.selected - (kListRows - 1);
  if (c.selected < c.top) c.top = c.selected;
  const int last_shown = c.top + (c.count() > kListRows ? kListRows : c.count()) - 1;

  TogglePointer(s.input);
  for (int e = c.top; e <= last_shown; ++e) {
    const int row = kFirstListRow + (e - c.top);
    SetTextCursor(s.screen, row, kEntryColumn);
    PrintCharacters(s.screen, RowText(c.entries[static_cast<std::size_t>(e - 1)]), false);
    if (e == c.selected) {
      c.arrow_row = row;
      SetTextCursor(s.screen, row, kRightMarkColumn);
      PrintText(s.screen, std::string(1, kRightArrow), true);
      SetTextCursor(s.screen, row, kLeftMarkColumn);
      PrintText(s.screen, std::string(1, kLeftArrow), true);
    }
  }
  TogglePointer(s.input);
}

// Until a key comes, the left button is down or a close is requested.
void WaitForInput(Console& s, Chooser& c) {
  do {
    c.key = ReadKey(s.input);
    if (!c.keys.Takes(c.key)) c.key = {};
    c.pressed = PointerButtons(s.input);
    if (c.pressed == 0) c.held_from_before = false;
    if (c.held_from_before) c.pressed = 0;
    if (c.pressed == 0) c.released = true;
    if (c.pressed != 1) c.repeat.Release();
  } while (c.key.empty() && c.pressed != 1 && !CloseRequested(s.input));
  c.px = PointerX(s.input);
  c.py = PointerY(s.input);
}

// A press on an entry's row selects it; a second quick click on it accepts it.
void PressEntryRow(Console& s, Chooser& c, bool below_window) {
  const int target = c.top + c.py / 16 - 7;
  if (target > c.count() ||
      (below_window && !c.repeat.Due(kBelowWindow, MonotonicSeconds(s.input))))
    return;
  c.selected = target;
  const double now = MonotonicSeconds(s.input);
  if (!c.click_started || now - c.click_start > s.input.double_click_seconds) {
    c.click_started = true;
    c.click_start = now;
    c.click_entry = c.selected;
    c.released = false;
  } else if (c.released && c.selected == c.click_entry) {
    c.accepted = true;
  }
}

// What the left button held this pass does: a button's action, or selecting an entry.
Action PointerAction(Console& s, Chooser& c, const std::array<Button, 6>& buttons) {
  if (c.pressed != 1) return nullptr;
  const Button* hit = nullptr;
  for (const Button& b : buttons)
    if (b.left < c.px && c.px < b.left + b.width && b.top < c.py && c.py < b.top + b.height)
      hit = &b;
  // Held on the row below the window, the list scrolls at the scroll buttons' pace too.
  const bool below_window = hit == nullptr && 272 <= c.py && c.py <= 287;
  Action action = nullptr;
  if (hit != nullptr && hit->scrolls) {
    if (c.repeat.Due(static_cast<int>(hit - buttons.data()) + 1, MonotonicSeconds(s.input)))
      action = hit->action;
  } else if (!below_window) {
    c.repeat.Release();
    if (hit != nullptr) action = hit->action;
  }
  if (hit == nullptr && 112 <= c.py && c.py <= 287) PressEntryRow(s, c, below_window);
  return action;
}

}  // namespace

ListChoice ChooseEntry(Console& s, const std::string& list_file, ListCompanion* companion,
                       int first_selected) {
  Chooser c;
  c.entries = ReadEntries(s, list_file);
  if (first_selected >= 1 && first_selected <= c.count()) c.selected = first_selected;
  std::array<Button, 6> buttons = {{{"up.pic", 292, 87, MoveUp, true},
                                    {"down.pic", 326, 87, MoveDown, true},
                                    {"pgup.pic", 265, 87, PageUp, true},
                                    {"pgdown.pic", 353, 87, PageDown, true},
                                    {"okay.pic", 263, 289, Accept, false},
                                    {"cancel.pic", 323, 289, Cancel, false}}};
  DrawChooser(s, buttons);
  // Keys typed before the chooser opened (an Esc on the desk) must not act in it.
  DiscardKeys(s.input);

  int shown_beside = 0;  // the entry the companion shows, 0 for none yet
  while (!c.done()) {
    ShowEntries(s, c);
    if (companion != nullptr && !c.entries.empty() && c.selected != shown_beside) {
      shown_beside = c.selected;
      companion->Show(c.entries[static_cast<std::size_t>(c.selected - 1)], c.selected);
    }
    WaitForInput(s, c);
    // Closing the launcher cancels the choice.
    if (CloseRequested(s.input)) {
      Cancel(c);
      break;
    }
    Action action = PointerAction(s, c, buttons);
    if (const Action key_action = KeyAction(c.key)) action = key_action;
    if (TypedCharacter(c.key)) action = SelectByTypedCharacter;
    // An empty list has no entry to move to or to accept.
    if (c.entries.empty() && action != Cancel) action = nullptr;
    if (action != nullptr) action(c);
  }

  if (companion != nullptr) companion->Close();
  PutBackUnderChooser(s);
  if (!c.accepted) return {};
  return {c.entries[static_cast<std::size_t>(c.selected - 1)], c.selected};
}

}  // namespace iconbook
