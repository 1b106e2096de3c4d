#pragma once
// Whether a window manager looks after the window: on a bare X server (a kiosk, a machine that
// only runs the launcher) nothing answers a request for full screen, so the window makes its
// own.

struct SDL_Window;

namespace iconbook {

// True on X11 when a window manager following the desktop's conventions (EWMH) runs, and
// always on other window systems, which have their own.
bool WindowManagerRuns(SDL_Window* window);

}  // namespace iconbook
