#pragma once
// How the window shows the desk's pixels (640 x 480 ARGB, scaled by a whole number and centred):
// through a renderer's texture where drawing has a GPU behind it, or where only a software
// rasterizer draws (a GL with no GPU, a bare X server), straight into the window's own surface,
// sending the X server only the rectangles that changed. A window system that gives a window no
// surface of its own (SDL 2 on Wayland) gets the renderer, whatever draws for it.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/rectangle.h"

namespace iconbook {

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Takes the pixels of `area` from the 640 x 480 frame; nothing is shown until Present.
  virtual void Update(const std::vector<std::uint32_t>& frame, const Rectangle& area) = 0;
  // Shows what was updated since the last Present; all of it after Invalidate.
  virtual void Present() = 0;
  // The window was resized or uncovered: the next Present shows the whole frame again.
  virtual void Invalidate() = 0;
  // A point of the window's pointer events as a point of the frame, clamped to it.
  virtual void ToFrame(int& x, int& y) = 0;
};

// The presenter for the window: ICONBOOK_PRESENT=texture or =surface asks for one kind (the
// surface only where the window has one), else a GPU's renderer or the window's surface; a
// failure ends the run with a report.
std::unique_ptr<Presenter> CreatePresenter(SDL_Window* window);

}  // namespace iconbook
