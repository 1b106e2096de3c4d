#include "platform/sdl/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace iconbook {

namespace {

// The window a window manager names on the root window as its own, by the convention; 0 when
// there is none.
Window SupportingWindow(Display* display, Window of) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return 0;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* value = nullptr;
  if (XGetWindowProperty(display, of, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &value) != Success)
    return 0;
  Window found = 0;
  if (value != nullptr && type == XA_WINDOW && format == 32 && count == 1)
    found = *reinterpret_cast<Window*>(value);
  if (value != nullptr) XFree(value);
  return found;
}

}  // namespace

bool WindowManagerRuns(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return true;
  if (info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Window root = DefaultRootWindow(display);
  // The convention: the root names a window, which names itself, while the manager lives.
  const Window named = SupportingWindow(display, root);
  return named != 0 && SupportingWindow(display, named) == named;
}

}  // namespace iconbook
