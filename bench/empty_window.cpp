// An SDL window that shows one white frame and waits to be closed: the floor for how soon a
// window program can show anything, and for how little an idle one costs.
//   empty-window             the window alone
//   empty-window --run LINE  at each click: grey, LINE run by /bin/sh and waited for, white
//                            again: the floor for a launcher's relaunch in its window

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace {

void Paint(SDL_Renderer* renderer, Uint8 level) {
  SDL_SetRenderDrawColor(renderer, level, level, level, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
}

void RunAndWait(const char* line) {
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", line, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
  const char* line = argc == 3 && std::strcmp(argv[1], "--run") == 0 ? argv[2] : nullptr;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) return 1;
  Paint(renderer, 255);
  for (SDL_Event event; SDL_WaitEvent(&event);) {
    if (event.type == SDL_QUIT) break;
    if (line != nullptr && event.type == SDL_MOUSEBUTTONUP) {
      Paint(renderer, 128);
      RunAndWait(line);
      Paint(renderer, 255);
    }
  }
  SDL_Quit();
  return 0;
}
