#include "platform/sdl/drop_events.h"

#include <algorithm>
#include <string>

#include "platform/screen.h"

namespace iconbook {

void AcceptFileDrops() {
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
}

std::optional<DroppedFile> TakeDroppedFile(const SDL_Event& event, SDL_Window* window,
                                           SDL_Renderer* renderer) {
  if (event.type != SDL_DROPFILE || event.drop.file == nullptr) return std::nullopt;
  DroppedFile drop;
  drop.path = event.drop.file;
  SDL_free(event.drop.file);
  int global_x = 0, global_y = 0, window_x = 0, window_y = 0;
  SDL_GetGlobalMouseState(&global_x, &global_y);
  SDL_GetWindowPosition(window, &window_x, &window_y);
  float x = 0, y = 0;
  SDL_RenderWindowToLogical(renderer, global_x - window_x, global_y - window_y, &x, &y);
  drop.x = std::clamp(static_cast<int>(x), 0, kScreenWidth - 1);
  drop.y = std::clamp(static_cast<int>(y), 0, kScreenHeight - 1);
  return drop;
}

}  // namespace iconbook
