#pragma once
// What lets the desktop tell our window apart: its class and its icon.

#include <SDL.h>

#include <cstddef>

namespace iconbook {

// The window class the desktop matches to our menu entry (its StartupWMClass), "iconbook".
// SDL reads it from the environment when the display starts: hold one of these over SDL_Init
// and the window's creation. It is taken out again afterwards, so the programs we start do not
// inherit it and join our taskbar entry. A class the user set is left as it is.
class WindowClassDuringStart {
 public:
  WindowClassDuringStart();
  ~WindowClassDuringStart();
  WindowClassDuringStart(const WindowClassDuringStart&) = delete;
  WindowClassDuringStart& operator=(const WindowClassDuringStart&) = delete;

 private:
  static constexpr std::size_t kNames = 2;
  bool set_[kNames] = {false, false};
};

// The application's icon for the window's frame and the taskbar.
void SetWindowIcon(SDL_Window* window);

}  // namespace iconbook
