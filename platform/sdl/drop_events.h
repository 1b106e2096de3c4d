#pragma once
// Files the desktop drops onto the window (its drag and drop, SDL_DROPFILE): each with the
// desk's place it fell on. A drag holds the pointer for itself while it lasts, so the window
// has seen no motion. On X the place is asked of the display as the pointer is at the drop.
// Wayland lets no client ask: there the compositor gives the pointer back to the window where
// the files fell once the drag is over, and a drop waits for that pointer (a short while at
// most, then it takes the last place the window saw).

#include <SDL.h>

#include <deque>
#include <optional>

#include "platform/backend.h"
#include "platform/sdl/presenter.h"

namespace iconbook {

// Lets the windows made from now on take drops of files.
void AcceptFileDrops();

class DroppedFiles {
 public:
  // The file of an SDL_DROPFILE event, kept until its place is known; other events are left.
  // Frees the event's file name. True when it was a drop.
  bool Take(const SDL_Event& event, SDL_Window* window, Presenter& presenter, double now_ms);
  // The pointer is at the desk's point (x, y), the window's first pointer event after a drag
  // on Wayland: the place of the files waiting for one.
  void PointerAt(int x, int y);
  // The next file whose place is known, the oldest first; a file that waited its while gets
  // the pointer's last place in the window.
  std::optional<DroppedFile> Next(SDL_Window* window, Presenter& presenter, double now_ms);
  // When a file waiting for its place stops waiting; -1 when none waits.
  double WaitEndMs() const { return waiting_.empty() ? -1 : waiting_until_ms_; }
  void Clear();

 private:
  std::deque<DroppedFile> placed_;
  std::deque<DroppedFile> waiting_;
  double waiting_until_ms_ = -1;
};

}  // namespace iconbook
