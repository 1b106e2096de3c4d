/*
 * Sorts a finger's press on an icon into a tap, a long press or a move by polling the pointer
 * until one is certain. A tap launches the icon; outside a kiosk, a move becomes a drag and a long
 * press opens the icon's list of commands.
 */
#include "app/touch_press.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/drag_across_pages.h"
#include "app/session.h"
#include "base/desk_files.h"
#include "commands/icon_commands.h"
#include "commands/icon_moves.h"
#include "commands/launch.h"
#include "commands/page_commands.h"
#include "dialogs/list_chooser.h"
#include "dialogs/questions.h"
#include "input/close_request.h"
#include "input/keyboard_clock.h"
#include "input/pointer.h"
#include "input/touch.h"

namespace iconbook {

namespace {

enum class Gesture { Tap, LongPress, Moved };

// Movement is tested before time, so a finger found beyond the slop is a move even when the hold
// time is also up. A close request leaves the loop as Tap too, so the caller must check for it
// before acting.
Gesture ReadGesture(Session& s, int x0, int y0) {
  Input& input = s.console.input;
  const double since = MonotonicSeconds(input);
  while (PointerButtons(input) != 0 && !CloseRequested(input)) {
    if (std::abs(PointerX(input) - x0) > kTouchSlopPixels ||
        std::abs(PointerY(input) - y0) > kTouchSlopPixels)
      return Gesture::Moved;
    if (MonotonicSeconds(input) - since >= kLongPressSeconds) return Gesture::LongPress;
  }
  return Gesture::Tap;
}

void WaitForLift(Session& s) {
  while (PointerButtons(s.console.input) != 0 && !CloseRequested(s.console.input)) {
  }
}

// The icon's own menu, as a list of what can be done to it.
Next IconMenu(Session& s, int i) {
  WriteJunk(s.console, {"Alter", "Remove", "Move to Page"});
  // Entries are numbered from 1 in the order written above; any other number changes nothing.
  switch (ChooseEntry(s.console, kScratchFile).number) {
    case 1:
      return AlterIconNumbered(s.parts, i);
    case 2:
      return RemoveIconNumbered(s.parts, i);
    case 3: {
      // Both choices read kScratchFile, so the page list is written only once the first choice is
      // made.
      WritePageList(s.parts);
      const int page = ChooseEntry(s.console, kScratchFile).number;
      if (page == 0 || page == s.desk.page.CurrentPage) return Next::Stay;
      return MoveShownIcon(s.parts, i, page, 100, 100);
    }
    default:
      return Next::Stay;
  }
}

}  // namespace

Next TouchOnIcon(Session& s, int i, int x, int y) {
  const Gesture gesture = ReadGesture(s, x, y);
  // Closing meanwhile is no tap.
  if (CloseRequested(s.console.input)) return Next::Stay;
  switch (gesture) {
    case Gesture::Tap:
      return LaunchIcon(s.parts, i);
    case Gesture::Moved:
      // The icon follows the finger from where it touched.
      if (!s.desk.kiosk) return DragAcrossPages(s, {i, x, y});
      break;
    case Gesture::LongPress:
      // The finger is still down when the hold time is reached, and the list should not open under
      // the same touch.
      WaitForLift(s);
      if (!s.desk.kiosk) return IconMenu(s, i);
      break;
  }
  // In a kiosk a moved finger may still be down. Without this wait the next pass would read it as
  // a new gesture, and lifting it could launch an icon.
  WaitForLift(s);
  return Next::Stay;
}

}  // namespace iconbook
