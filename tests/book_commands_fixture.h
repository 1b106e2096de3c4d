#pragma once
// A desk for the page and icon commands: the book's bytes, the dialogs' buttons and the text
// a shot shows.

#include <algorithm>
#include <string>

#include "base/rounding.h"
#include "runner/launch_failure.h"
#include "tests/desk_fixture.h"
#include "video/text_cells.h"

namespace iconbook {

class BookCommandsTest : public DeskTest {
 protected:
  std::string BookText() const { return ReadFile(scratch_.path() / "book.dat"); }

  // The message or the prompt of the dialog open in the shot.
  std::string DialogText(const std::string& shot_file) const {
    return ShownRow(ReadShot(scratch_.path() / shot_file), 15);
  }
};

// Where to click the message boxes' buttons (centred boxes, 48 x 24 yes and no, 54 x 24 okay
// and cancel, all with their tops at y 244).
inline constexpr const char* kClickYes = "click 287 256\n";  // with "are you sure?"
inline constexpr const char* kClickNo = "click 354 256\n";
inline constexpr const char* kClickOkay = "click 320 256\n";  // the okay button alone
// With "All data for this page will be removed.": okay at 224..278, cancel at 362..416.
inline constexpr const char* kClickRemoveOkay = "click 251 256\n";
inline constexpr const char* kClickRemoveCancel = "click 389 256\n";

// The middle of button `button` (from 1) of the okay and cancel box that warns before the page
// titled so goes, wherever the title's length puts it: the box is as wide as its message
// needs, and the buttons spread evenly across it.
inline std::string ClickRemoveButton(const std::string& title, int button) {
  const std::string before = "All data for the page ";
  const std::string after = " will be removed.";
  const std::string message =
      before + ShownName(title, kMessageMax - before.size() - after.size()) + after;
  const int width = std::max(2 * (54 + 10), TextCells(message) * 8 + 48);
  const int left = RoundHalfEven(320 - width / 2.0);
  const int gap = RoundHalfEven((width - 2 * 54) / 3.0);
  const int x = left + gap + (button - 1) * (54 + gap) + 27;
  return "click " + std::to_string(x) + " 256\n";
}

// Script lines: a typed answer, the entry-th entry of a list, and time for the desk to settle.
inline std::string Answer(const std::string& text) {
  return "type " + text + "\nkey Enter\nwait 0.1\n";
}
inline std::string Pick(int entry) {
  std::string keys;
  for (int i = 1; i < entry; ++i) keys += "key Down\n";
  return keys + "key Enter\nwait 0.1\n";
}
// The entry-th entry counted from the top of a list that starts on another one (Remove a Page
// starts on the page shown).
inline std::string PickFromTop(int entry) {
  return "key Home\n" + Pick(entry);
}
inline constexpr const char* kSettle = "wait 0.2\n";
// After a search path that is not there, "The directory D does not exist. Use it anyway?":
// Enter answers yes.
inline constexpr const char* kUseAnyway = "key Enter\nwait 0.1\n";
inline constexpr const char* kRefuseMissing = "key Esc\nwait 0.1\n";

}  // namespace iconbook
