#include "app/main_loop.h"

#include "app/desk_keys.h"
#include "app/dispatch.h"
#include "app/type_to_find.h"
#include "base/state.h"
#include "book/book_file.h"
#include "commands/book_saving.h"
#include "commands/launch.h"
#include "desk/desk_drawing.h"
#include "desk/drag.h"
#include "desk/pull_down.h"
#include "platform/close_request.h"
#include "platform/keyboard_clock.h"
#include "platform/pointer.h"
#include "platform/timing.h"

namespace iconbook {

namespace {

// The flip button being held, and when it turns next; survives from pass to pass.
struct FlipHold {
  int step = 0;
  float started = 0;
  int turns = 0;
} flip_hold;

void WaitForRelease() {
  while (PointerButtons() != 0 && !CloseRequested()) {
  }
}

void PressFlip(int step) {
  const float now = Clock();
  if (flip_hold.step != step) {
    flip_hold = {step, now, 0};
  } else {
    // Repeats come at a human pace, however fast the loop polls.
    const float held = SecondsSince(flip_hold.started, now);
    if (held < kFlipRepeatDelaySeconds +
                   static_cast<float>(flip_hold.turns - 1) * kFlipRepeatIntervalSeconds)
      return;
  }
  ++flip_hold.turns;
  Saved(SavePage());
  TurnPage(step);
}

void PressTopRow(int x, int y) {
  if (x <= state.MenuBarEnd) {
    flip_hold.step = 0;
    if (state.OpenMenu != 0) ClosePullDown();
    if (TitleUnderPointer() != state.OpenMenu) {
      state.OpenMenu = static_cast<std::int16_t>(TitleUnderPointer());
      TogglePointer();
      DrawPullDown(TitleUnderPointer());
      TogglePointer();
    }
    WaitForRelease();
    return;
  }
  if (0 <= y && y <= state.FlipHeight) {
    if (223 <= x && x <= 223 + state.FlipWidth) return PressFlip(-1);
    if (state.FlipRightX <= x && x <= state.FlipRightX + state.FlipWidth) return PressFlip(+1);
  }
  flip_hold.step = 0;
}

void PressDesk(std::uint16_t dc) {
  flip_hold.step = 0;
  const int p = PointerInPullDown();
  if (state.OpenMenu != 0 && p == 1) {
    DispatchCommand(ItemUnderPointer());
  } else if (state.OpenMenu != 0) {
    ClosePullDown();
    WaitForRelease();
  } else {
    const int i = IconUnderPointer();
    if (i != 0) {
      if (dc != 0)
        LaunchIcon(i);
      else if (PointerButtons() == 2)
        DragIcon();
    }
  }
}

}  // namespace

void TurnPage(int step) {
  const int n = state.CurrentPage + step;
  if (n >= 1 && n <= state.PageCount) {
    state.CurrentPage = static_cast<std::int16_t>(n);
    state.RedrawPage = 1;
  }
}

void MainLoopPass() {
  if (state.RedrawPage == 1 || state.ReloadPage == 1) {
    state.RedrawPage = 0;
    state.ReloadPage = 0;
    // One reading of the book serves both halves of the page load.
    const Book book = LocatePageInBook();
    DrawDesk();
    LoadPageIcons(book);
    DrawIcons();
    FindAfterReload();
  }
  const std::uint16_t dc = DoubleClickState();
  const std::uint16_t b = PointerButtons();
  const int x = PointerX();
  const int y = PointerY();
  if (b == 0) {
    flip_hold.step = 0;
    // Keys wait while a button is down, so a press is handled before a key typed after it.
    if (const std::string key = ReadKey(); !key.empty()) DeskKey(key);
  } else {
    EndKeyboardUse();
    if (y <= 15)
      PressTopRow(x, y);
    else
      PressDesk(dc);
  }
  // The window's close button or a signal ends the run through the normal shutdown.
  if (state.QuitRequested == 0 && CloseRequested()) state.QuitRequested = 1;
}

void ResetMainLoop() {
  flip_hold = {};
  ForgetFind();
}

void MainLoop() {
  flip_hold = {};
  while (state.QuitRequested == 0) MainLoopPass();
}

}  // namespace iconbook
