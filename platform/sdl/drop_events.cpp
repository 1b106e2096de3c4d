#include "platform/sdl/drop_events.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <string>
#include <utility>

#include "video/screen.h"

namespace iconbook {

namespace {

// Long enough for the compositor's pointer to come back after a drop, short enough not to be
// felt.
constexpr double kPlaceWaitMs = 250;

bool OnWayland(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_WAYLAND;
}

// Where the pointer is in the window's own coordinates, asked of the display at once: neither
// the window's last motion (a drag kept the pointer) nor SDL's idea of the pointer on the
// whole screen (which only some kinds of motion keep up to date) is to be trusted for it.
// Where the display cannot be asked, the window's last pointer position.
void PointerInWindow(SDL_Window* window, int& x, int& y) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    Window root = 0, child = 0;
    int root_x = 0, root_y = 0;
    unsigned int buttons = 0;
    if (XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &root_x, &root_y,
                      &x, &y, &buttons))
      return;
  }
  SDL_GetMouseState(&x, &y);
}

}  // namespace

void AcceptFileDrops() {
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
}

bool DroppedFiles::Take(const SDL_Event& event, SDL_Window* window, Presenter& presenter,
                        double now_ms) {
  if (event.type != SDL_DROPFILE) return false;
  if (event.drop.file == nullptr) return true;
  DroppedFile drop;
  drop.path = event.drop.file;
  SDL_free(event.drop.file);
  if (OnWayland(window)) {
    if (waiting_.empty()) waiting_until_ms_ = now_ms + kPlaceWaitMs;
    waiting_.push_back(std::move(drop));
    return true;
  }
  PointerInWindow(window, drop.x, drop.y);
  presenter.ToFrame(drop.x, drop.y);
  placed_.push_back(std::move(drop));
  return true;
}

void DroppedFiles::PointerAt(int x, int y) {
  for (DroppedFile& drop : waiting_) {
    drop.x = x;
    drop.y = y;
    placed_.push_back(std::move(drop));
  }
  waiting_.clear();
}

std::optional<DroppedFile> DroppedFiles::Next(SDL_Window* window, Presenter& presenter,
                                              double now_ms) {
  if (placed_.empty() && !waiting_.empty() && now_ms >= waiting_until_ms_) {
    int x = 0, y = 0;
    PointerInWindow(window, x, y);
    presenter.ToFrame(x, y);
    PointerAt(x, y);
  }
  if (placed_.empty()) return std::nullopt;
  DroppedFile drop = std::move(placed_.front());
  placed_.pop_front();
  return drop;
}

void DroppedFiles::Clear() {
  placed_.clear();
  waiting_.clear();
}

}  // namespace iconbook
