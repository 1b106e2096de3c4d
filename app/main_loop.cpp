#include "app/main_loop.h"

#include "app/desk_keys.h"
#include "app/dispatch.h"
#include "app/drag_across_pages.h"
#include "app/session.h"
#include "app/shown_page.h"
#include "app/touch_press.h"
#include "app/type_to_find.h"
#include "base/text_decoding.h"
#include "book/book_file.h"
#include "commands/book_saving.h"
#include "commands/drop_commands.h"
#include "commands/launch.h"
#include "commands/page_turns.h"
#include "desk/desk_drawing.h"
#include "desk/focus_frame.h"
#include "desk/hover_title.h"
#include "desk/page_shown.h"
#include "desk/pull_down.h"
#include "desk/top_row_note.h"
#include "input/close_request.h"
#include "input/keyboard_clock.h"
#include "input/pointer.h"
#include "input/timing.h"
#include "input/touch.h"
#include "runner/icon_check.h"

namespace iconbook {

namespace {

void WaitForRelease(Session& s) {
  while (PointerButtons(s.console.input) != 0 && !CloseRequested(s.console.input)) {
  }
}

Next PressFlip(Session& s, int step) {
  Session::FlipHold& hold = s.flip_hold;
  const double now = MonotonicSeconds(s.console.input);
  if (hold.step != step) {
    hold = {step, now, 0};
  } else {
    // Repeats come at a human pace, however fast the loop polls.
    const double held = now - hold.started;
    if (held <
        kFlipRepeatDelaySeconds + static_cast<double>(hold.turns - 1) * kFlipRepeatIntervalSeconds)
      return Next::Stay;
  }
  ++hold.turns;
  return step < 0 ? PreviousPage(s.parts) : NextPage(s.parts);
}

Next PressTopRow(Session& s, int x, int y) {
  if (x <= s.desk.MenuBarEnd) {
    s.flip_hold.step = 0;
    if (s.desk.OpenMenu != 0) ClosePullDown(s.desk);
    if (TitleUnderPointer(s.desk) != s.desk.OpenMenu) {
      s.desk.OpenMenu = static_cast<std::int16_t>(TitleUnderPointer(s.desk));
      TogglePointer(s.console.input);
      DrawPullDown(s.desk, TitleUnderPointer(s.desk));
      TogglePointer(s.console.input);
    }
    WaitForRelease(s);
    return Next::Stay;
  }
  if (0 <= y && y <= s.desk.FlipHeight) {
    if (223 <= x && x <= 223 + s.desk.FlipWidth) return PressFlip(s, -1);
    if (s.desk.FlipRightX <= x && x <= s.desk.FlipRightX + s.desk.FlipWidth)
      return PressFlip(s, +1);
  }
  s.flip_hold.step = 0;
  return Next::Stay;
}

// A press or a key takes the top row's note away: the title comes back.
void EndTopRowNotes(Session& s) {
  EndHover(s.desk);
  HideTopRowNote(s.desk);
}

// Where the window's last screenshot went, on the top row until the next press or key.
void ShowScreenshotNote(Session& s) {
  const std::optional<ScreenshotResult> shot = s.console.backend.TakeScreenshotResult();
  if (!shot || FindOpen(s) || PullDownOnScreen(s.desk)) return;
  EndHover(s.desk);
  ShowTopRowNote(s.desk, ScreenshotNote(*shot, TopRowNoteRoom(s.desk)));
}

// The press the pass read, where it read it: what was pressed is what lay there, also when the
// pointer has moved on meanwhile (the pass draws before it gets here), and a drag holds the
// icon at the point where it was taken.
Next PressDesk(Session& s, std::uint16_t dc, int x, int y) {
  s.flip_hold.step = 0;
  const int p = PointerInPullDown(s.desk);
  if (s.desk.OpenMenu != 0 && p == 1) {
    if (const auto next = ChooseMenuItem(s, s.desk.DrawnMenu, ItemNumberUnderPointer(s.desk)))
      return *next;
    WaitForRelease(s);
    return Next::Stay;
  }
  if (s.desk.OpenMenu != 0) {
    ClosePullDown(s.desk);
    WaitForRelease(s);
    return Next::Stay;
  }
  const int i = IconAt(s.desk, x, y);
  if (i != 0) {
    if (PressedByFinger(s.console.input)) return TouchOnIcon(s, i, x, y);
    if (dc != 0) return LaunchIcon(s.parts, i);
    if (PointerButtons(s.console.input) == 2 && !s.desk.kiosk) return DragAcrossPages(s, {i, x, y});
  }
  return Next::Stay;
}

}  // namespace

void ReloadPage(Session& s) {
  // A pull-down open over the old page goes with it, so that none of it stays live unseen.
  s.desk.OpenMenu = 0;
  s.desk.pull_down = {};
  // A press made on the page before, or still held from it, is no click on the new one.
  ForgetPresses(s.console.input);
  // The book kept from the save before serves both halves of the page load.
  LocatePage(s);
  DrawDesk(s.desk);
  LoadPageIcons(s);
  MarkBrokenIcons(s.desk, FindBrokenIcons(s.checked, s.desk.page));
  DrawIcons(s.desk);
  if (s.desk.frame_on_reload >= 1 && s.desk.frame_on_reload <= s.desk.page.IconCount)
    FocusIcon(s.desk, s.desk.frame_on_reload);
  s.desk.frame_on_reload = 0;
  FindAfterReload(s);
  if (!s.desk.note_on_reload.empty() && !FindOpen(s))
    ShowTopRowNote(s.desk, DecodeText(s.desk.note_on_reload));
  s.desk.note_on_reload.clear();
}

Next MainLoopPass(Session& s) {
  const PointerStatus pointer = ReadPointerStatus(s.console.input);
  const std::uint16_t dc = DoubleClickState(s.console.input, pointer);
  const std::uint16_t b = pointer.buttons;
  const int x = pointer.x;
  const int y = pointer.y;
  Next next = Next::Stay;
  if (b == 0) {
    s.flip_hold.step = 0;
    // Keys wait while a button is down, so a press is handled before a key typed after it.
    if (const KeyPress key = ReadKey(s.console.input); !key.empty()) {
      EndTopRowNotes(s);
      next = DeskKey(s, key);
    } else if (const std::optional<DroppedFile> drop = s.console.backend.NextDrop()) {
      // A kiosk takes no new icons: the file is let go.
      if (!s.desk.kiosk) {
        EndTopRowNotes(s);
        EndKeyboardUse(s);
        if (PullDownOnScreen(s.desk)) ClosePullDown(s.desk);
        next = AddDroppedIcon(s.parts, *drop);
      }
    } else {
      ShowScreenshotNote(s);
      FollowHover(s.desk, x, y, !FindOpen(s));
    }
  } else {
    EndTopRowNotes(s);
    EndKeyboardUse(s);
    next = y <= 15 ? PressTopRow(s, x, y) : PressDesk(s, dc, x, y);
  }
  // The window's close button or a signal ends the run through the normal shutdown, which saves
  // the page shown: one the pass has just turned to, or changed in the book, is loaded first,
  // or the old page's icons would be saved over it.
  if (!CloseRequested(s.console.input)) return next;
  if (next == Next::ReloadPage) ReloadPage(s);
  return Next::Quit;
}

void MainLoop(Session& s) {
  s.flip_hold = {};
  for (Next next = MainLoopPass(s); next != Next::Quit; next = MainLoopPass(s))
    if (next == Next::ReloadPage) ReloadPage(s);
}

}  // namespace iconbook
