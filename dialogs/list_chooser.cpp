#include "dialogs/list_chooser.h"

#include <array>
#include <cmath>
#include <vector>

#include "base/state.h"
#include "base/text.h"
#include "platform/channels.h"
#include "platform/close_request.h"
#include "platform/double_click_time.h"
#include "platform/keyboard_clock.h"
#include "platform/keys.h"
#include "platform/picture.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace iconbook {

namespace {

int chosen_entry = 0;

constexpr int kBoxLeft = 248;
constexpr int kBoxTop = 80;
constexpr int kBoxRight = 392;
constexpr int kBoxBottom = 320;
constexpr int kFirstListRow = 8;
constexpr int kListRows = 10;
constexpr int kEntryColumn = 35;
constexpr int kRightMarkColumn = 34;
constexpr int kLeftMarkColumn = 47;
// Columns 35 to 48 lie inside the list frame; a longer entry is cut to them.
constexpr std::size_t kWindowCells = 14;
// Shown in the last cell of a cut entry: a double right angle in the display's character set.
constexpr char kCutMark = '\xAF';
constexpr char kRightArrow = '\x1A';
constexpr char kLeftArrow = '\x1B';

constexpr float kRepeatDelaySeconds = 0.4f;
constexpr float kRepeatIntervalSeconds = 0.1f;

enum Action { kNone = 0, kUp, kDown, kPageUp, kPageDown, kAccept, kCancel, kFirst, kLast, kLetter };

struct Button {
  const char* picture;
  int left;
  int top;
  int width = 0;
  int height = 0;
};

std::vector<std::string> ReadEntries(const std::string& list_file) {
  int channel = FreeChannel();
  OpenChannel(list_file, channel, ChannelMode::Input);
  std::size_t count = 0;
  while (!AtEnd(channel)) {
    ReadLine(channel);
    ++count;
  }
  CloseChannel(channel);
  std::vector<std::string> entries(count);
  channel = FreeChannel();
  OpenChannel(list_file, channel, ChannelMode::Input);
  for (auto& entry : entries) entry = ReadLine(channel);
  CloseChannel(channel);
  return entries;
}

// The row's text: the entry padded to the window, or cut with a mark in the last cell.
std::string RowText(const std::string& entry) {
  if (entry.size() > kWindowCells) return entry.substr(0, kWindowCells - 1) + kCutMark;
  return entry + std::string(kWindowCells - entry.size(), ' ');
}

Action KeyAction(const std::string& key) {
  const auto named = KeyOfCode(key);
  if (!named) return kNone;
  switch (*named) {
    case Key::Up:
      return kUp;
    case Key::Down:
      return kDown;
    case Key::PgUp:
      return kPageUp;
    case Key::PgDn:
      return kPageDown;
    case Key::Enter:
      return kAccept;
    case Key::Esc:
      return kCancel;
    case Key::Home:
      return kFirst;
    case Key::End:
      return kLast;
    default:
      return kNone;
  }
}

// A typed character: it selects the next entry beginning with it.
bool IsTypedCharacter(const std::string& key) {
  return key.size() == 1 && key[0] >= 32 && key[0] <= 126;
}

// The first entry after `selected`, round the list back to it, that begins with `c` regardless
// of case; `selected` when there is none.
int NextEntryBeginningWith(const std::vector<std::string>& entries, int selected, char c) {
  const int count = static_cast<int>(entries.size());
  const std::string wanted = ToLower(std::string(1, c));
  for (int k = 1; k <= count; ++k) {
    const int e = (selected - 1 + k) % count + 1;
    const std::string& entry = entries[static_cast<std::size_t>(e - 1)];
    if (!entry.empty() && ToLower(entry.substr(0, 1)) == wanted) return e;
  }
  return selected;
}

// Not a button: the row below the window, held like a scroll button.
constexpr int kBelowWindow = 7;

bool IsScroll(int action) {
  return action >= kUp && action <= kPageDown;
}

// A held scroll button acts once at the press, then again after a pause at a steady pace.
class ScrollRepeat {
 public:
  // True when the button held this pass should act now.
  bool Due(int button, float now) {
    if (button != held_) {
      held_ = button;
      start_ = now;
      repeats_ = 0;
      return true;
    }
    const float elapsed = SecondsSince(start_, now);
    if (elapsed < kRepeatDelaySeconds) return false;
    const auto due =
        static_cast<int>(std::floor((elapsed - kRepeatDelaySeconds) / kRepeatIntervalSeconds)) + 1;
    if (repeats_ >= due) return false;
    ++repeats_;
    return true;
  }
  void Release() { held_ = 0; }

 private:
  int held_ = 0;
  float start_ = 0;
  int repeats_ = 0;
};

}  // namespace

int ChosenEntryNumber() {
  return chosen_entry;
}

void ForgetChosenEntry() {
  chosen_entry = 0;
}

std::string ChooseFromList(const std::string& list_file) {
  chosen_entry = 0;
  const std::vector<std::string> entries = ReadEntries(list_file);
  const int count = static_cast<int>(entries.size());

  std::array<Button, 6> buttons = {{{"up.pic", 292, 87},
                                    {"down.pic", 326, 87},
                                    {"pgup.pic", 265, 87},
                                    {"pgdown.pic", 353, 87},
                                    {"okay.pic", 263, 289},
                                    {"cancel.pic", 323, 289}}};

  TogglePointer();
  CaptureImage(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, state.DialogSaveBuffer);
  PutImage(kBoxLeft, kBoxTop, state.DialogSaveBuffer, PutMode::Xor);
  DrawBox(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
  DrawBox(kBoxLeft + 3, kBoxTop + 3, kBoxRight - 3, kBoxBottom - 3);
  DrawBox(256, 108, 384, 280);  // the list frame
  for (auto& b : buttons) {
    LoadPicture(b.picture, state.PictureBuffer);
    b.width = state.PictureBuffer.width();
    b.height = state.PictureBuffer.height();
    PutImage(b.left, b.top, state.PictureBuffer, PutMode::Pset);
  }
  TogglePointer();

  // Keys typed before the chooser opened (an Esc on the desk) must not act in it.
  DiscardKeys();
  int top = 1;
  int selected = 1;
  int arrow_row = 0;  // 0 until marks are printed
  bool click_started = false;
  float click_start = 0;
  int click_entry = 0;
  bool released = false;
  bool accepted = false;
  bool cancelled = false;
  ScrollRepeat repeat;

  while (!accepted && !cancelled) {
    if (arrow_row != 0) {
      SetTextCursor(arrow_row, kRightMarkColumn);
      PrintText(" ", true);
      SetTextCursor(arrow_row, kLeftMarkColumn);
      PrintText(" ", true);
    }
    if (top + kListRows - 1 < selected) top = selected - (kListRows - 1);
    if (selected < top) top = selected;
    const int last_shown = top + (count > kListRows ? kListRows : count) - 1;

    TogglePointer();
    for (int e = top; e <= last_shown; ++e) {
      const int row = kFirstListRow + (e - top);
      SetTextCursor(row, kEntryColumn);
      PrintText(RowText(entries[static_cast<std::size_t>(e - 1)]), false);
      if (e == selected) {
        arrow_row = row;
        SetTextCursor(row, kRightMarkColumn);
        PrintText(std::string(1, kRightArrow), true);
        SetTextCursor(row, kLeftMarkColumn);
        PrintText(std::string(1, kLeftArrow), true);
      }
    }
    TogglePointer();

    std::string key;
    std::uint16_t pressed = 0;
    do {
      key = ReadKey();
      pressed = PointerButtons();
      if (pressed == 0) released = true;
      if (pressed != 1) repeat.Release();
    } while (key.empty() && pressed != 1 && !CloseRequested());
    // Closing the launcher cancels the choice.
    if (CloseRequested()) {
      cancelled = true;
      break;
    }
    const int px = PointerX();
    const int py = PointerY();

    int action = kNone;
    if (pressed == 1) {
      int hit = kNone;
      for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Button& b = buttons[i];
        if (b.left < px && px < b.left + b.width && b.top < py && py < b.top + b.height)
          hit = static_cast<int>(i) + 1;
      }
      // Held on the row below the window, the list scrolls at the scroll buttons' pace too.
      const bool below_window = hit == kNone && 272 <= py && py <= 287;
      if (IsScroll(hit)) {
        if (repeat.Due(hit, Clock())) action = hit;
      } else if (!below_window) {
        repeat.Release();
        action = hit;
      }
      if (hit == kNone && 112 <= py && py <= 287) {
        const int target = top + py / 16 - 7;
        if (target <= count && (!below_window || repeat.Due(kBelowWindow, Clock()))) {
          selected = target;
          const float now = Clock();
          if (!click_started || SecondsSince(click_start, now) > DoubleClickSeconds()) {
            click_started = true;
            click_start = now;
            click_entry = selected;
            released = false;
          } else if (released && selected == click_entry) {
            accepted = true;
          }
        }
      }
    }
    if (const int key_action = KeyAction(key); key_action != kNone) action = key_action;
    if (IsTypedCharacter(key)) action = kLetter;
    // An empty list has no entry to move to or to accept.
    if (count == 0 && action != kCancel) action = kNone;

    switch (action) {
      case kUp:
        if (selected != 1) --selected;
        break;
      case kDown:
        if (selected < count) ++selected;
        break;
      case kPageUp:
        selected = selected > 10 ? selected - 10 : 1;
        break;
      case kPageDown:
        selected = selected + 10 <= count ? selected + 10 : count;
        break;
      case kAccept:
        accepted = true;
        break;
      case kCancel:
        cancelled = true;
        break;
      case kFirst:
        selected = 1;
        break;
      case kLast:
        selected = count;
        break;
      case kLetter:
        selected = NextEntryBeginningWith(entries, selected, key[0]);
        break;
      default:
        break;
    }
  }

  TogglePointer();
  PutImage(kBoxLeft, kBoxTop, state.DialogSaveBuffer, PutMode::Pset);
  TogglePointer();
  if (!accepted) return "";
  chosen_entry = selected;
  return entries[static_cast<std::size_t>(selected - 1)];
}

}  // namespace iconbook
