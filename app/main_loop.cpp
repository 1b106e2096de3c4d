#include "app/main_loop.h"

#include "app/desk_keys.h"
#include "app/dispatch.h"
#include "app/session.h"
#include "app/type_to_find.h"
#include "book/book_file.h"
#include "commands/drop_commands.h"
#include "commands/launch.h"
#include "commands/page_turns.h"
#include "desk/desk_drawing.h"
#include "desk/drag.h"
#include "desk/focus_frame.h"
#include "desk/hover_title.h"
#include "desk/pull_down.h"
#include "desk/top_row_note.h"
#include "platform/close_request.h"
#include "platform/keyboard_clock.h"
#include "platform/pointer.h"
#include "platform/timing.h"
#include "runner/icon_check.h"

namespace iconbook {

namespace {

void WaitForRelease(Session& s) {
  while (PointerButtons(s) != 0 && !CloseRequested(s)) {
  }
}

Next PressFlip(Session& s, int step) {
  Session::FlipHold& hold = s.flip_hold;
  const double now = MonotonicSeconds(s);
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
  return step < 0 ? PreviousPage(s) : NextPage(s);
}

Next PressTopRow(Session& s, int x, int y) {
  if (x <= s.MenuBarEnd) {
    s.flip_hold.step = 0;
    if (s.OpenMenu != 0) ClosePullDown(s);
    if (TitleUnderPointer(s) != s.OpenMenu) {
      s.OpenMenu = static_cast<std::int16_t>(TitleUnderPointer(s));
      TogglePointer(s);
      DrawPullDown(s, TitleUnderPointer(s));
      TogglePointer(s);
    }
    WaitForRelease(s);
    return Next::Stay;
  }
  if (0 <= y && y <= s.FlipHeight) {
    if (223 <= x && x <= 223 + s.FlipWidth) return PressFlip(s, -1);
    if (s.FlipRightX <= x && x <= s.FlipRightX + s.FlipWidth) return PressFlip(s, +1);
  }
  s.flip_hold.step = 0;
  return Next::Stay;
}

// A press or a key takes the top row's note away: the title comes back.
void EndTopRowNotes(Session& s) {
  EndHover(s);
  HideTopRowNote(s);
}

// Where the window's last screenshot went, on the top row until the next press or key.
void ShowScreenshotNote(Session& s) {
  const std::optional<ScreenshotResult> shot = s.backend.TakeScreenshotResult();
  if (!shot || FindOpen(s) || PullDownOnScreen(s)) return;
  EndHover(s);
  ShowTopRowNote(s, ScreenshotNote(*shot, TopRowNoteRoom(s)));
}

Next PressDesk(Session& s, std::uint16_t dc) {
  s.flip_hold.step = 0;
  const int p = PointerInPullDown(s);
  if (s.OpenMenu != 0 && p == 1) {
    if (const auto next = ChooseMenuItem(s, s.DrawnMenu, ItemNumberUnderPointer(s))) return *next;
    WaitForRelease(s);
    return Next::Stay;
  }
  if (s.OpenMenu != 0) {
    ClosePullDown(s);
    WaitForRelease(s);
    return Next::Stay;
  }
  const int i = IconUnderPointer(s);
  if (i != 0) {
    if (dc != 0) return LaunchIcon(s, i);
    if (PointerButtons(s) == 2) DragIcon(s);
  }
  return Next::Stay;
}

}  // namespace

void ReloadPage(Session& s) {
  // A pull-down open over the old page goes with it, so that none of it stays live unseen.
  s.OpenMenu = 0;
  s.pull_down = {};
  // The book kept from the save before serves both halves of the page load.
  LocatePage(s);
  DrawDesk(s);
  LoadPageIcons(s);
  FindBrokenIcons(s);
  DrawIcons(s);
  if (s.frame_on_reload >= 1 && s.frame_on_reload <= s.IconCount) FocusIcon(s, s.frame_on_reload);
  s.frame_on_reload = 0;
  FindAfterReload(s);
}

Next MainLoopPass(Session& s) {
  const std::uint16_t dc = DoubleClickState(s);
  const std::uint16_t b = PointerButtons(s);
  const int x = PointerX(s);
  const int y = PointerY(s);
  Next next = Next::Stay;
  if (b == 0) {
    s.flip_hold.step = 0;
    // Keys wait while a button is down, so a press is handled before a key typed after it.
    if (const KeyPress key = ReadKey(s); !key.empty()) {
      EndTopRowNotes(s);
      next = DeskKey(s, key);
    } else if (const std::optional<DroppedFile> drop = s.backend.NextDrop()) {
      EndTopRowNotes(s);
      EndKeyboardUse(s);
      if (PullDownOnScreen(s)) ClosePullDown(s);
      next = AddDroppedIcon(s, *drop);
    } else {
      ShowScreenshotNote(s);
      FollowHover(s, x, y, !FindOpen(s));
    }
  } else {
    EndTopRowNotes(s);
    EndKeyboardUse(s);
    next = y <= 15 ? PressTopRow(s, x, y) : PressDesk(s, dc);
  }
  // The window's close button or a signal ends the run through the normal shutdown, which saves
  // the page shown: one the pass has just turned to, or changed in the book, is loaded first,
  // or the old page's icons would be saved over it.
  if (!CloseRequested(s)) return next;
  if (next == Next::ReloadPage) ReloadPage(s);
  return Next::Quit;
}

void MainLoop(Session& s) {
  s.flip_hold = {};
  for (Next next = MainLoopPass(s); next != Next::Quit; next = MainLoopPass(s))
    if (next == Next::ReloadPage) ReloadPage(s);
}

}  // namespace iconbook
