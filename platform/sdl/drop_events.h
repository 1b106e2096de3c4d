#pragma once
// Files the desktop drops onto the window (its drag and drop, SDL_DROPFILE): each with the
// desk's place it fell on. A drag holds the pointer for itself while it lasts, so the window
// has seen no motion; the place is asked of the display as the pointer is at the drop.

#include <SDL.h>

#include <optional>

#include "platform/backend.h"
#include "platform/sdl/presenter.h"

namespace iconbook {

// Lets the windows made from now on take drops of files.
void AcceptFileDrops();
// The file an SDL_DROPFILE event carries, with the desk's pixel under the pointer (kept on the
// screen); nullopt for any other event. Frees the event's file name.
std::optional<DroppedFile> TakeDroppedFile(const SDL_Event& event, SDL_Window* window,
                                           Presenter& presenter);

}  // namespace iconbook
