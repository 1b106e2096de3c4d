#include "platform/sdl/drop_events.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <string>

#include "platform/screen.h"

namespace iconbook {

namespace {

// Where the pointer is in the window's own coordinates, asked of the display at once: neither
// the window's last motion (a drag kept the pointer) nor SDL's idea of the pointer on the
// whole screen (which only some kinds of motion keep up to date) is to be trusted for it.
// Wayland lets no client ask: there the compositor gives the pointer back to the window where
// the files fell, with the drop, so the window's last pointer position is the drop's place.
void PointerInWindow(SDL_Window* window, int& x, int& y) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  const bool known = SDL_GetWindowWMInfo(window, &info) == SDL_TRUE;
  if (known && info.subsystem == SDL_SYSWM_WAYLAND) {
    SDL_GetMouseState(&x, &y);
    return;
  }
  if (known && info.subsystem == SDL_SYSWM_X11) {
    Window root = 0, child = 0;
    int root_x = 0, root_y = 0;
    unsigned int buttons = 0;
    if (XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &root_x, &root_y,
                      &x, &y, &buttons))
      return;
  }
  int global_x = 0, global_y = 0, window_x = 0, window_y = 0;
  SDL_GetGlobalMouseState(&global_x, &global_y);
  SDL_GetWindowPosition(window, &window_x, &window_y);
  x = global_x - window_x;
  y = global_y - window_y;
}

}  // namespace

void AcceptFileDrops() {
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
}

std::optional<DroppedFile> TakeDroppedFile(const SDL_Event& event, SDL_Window* window,
                                           Presenter& presenter) {
  if (event.type != SDL_DROPFILE || event.drop.file == nullptr) return std::nullopt;
  DroppedFile drop;
  drop.path = event.drop.file;
  SDL_free(event.drop.file);
  PointerInWindow(window, drop.x, drop.y);
  presenter.ToFrame(drop.x, drop.y);
  return drop;
}

}  // namespace iconbook
