/*
 * Holds the window class in the environment while a guard object lives, and builds the window's
 * icon from text art. The art becomes rows of hex digits, a fill from the border marks the outer
 * background, and each digit then goes through the desk palette into an ARGB pixel.
 */
#include "platform/sdl/window_identity.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/app_icon.h"
#include "video/image_layout.h"
#include "video/screen.h"

namespace iconbook {

namespace {

constexpr const char* kClassVariables[] = {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"};

std::vector<std::string> IconRows() {
  std::vector<std::string> rows;
  std::string row;
  // The terminator ends a row just as a newline does, so a last line without one is kept.
  for (const char* c = kAppIconArt;; ++c) {
    if (*c == '\n' || *c == '\0') {
      if (!row.empty()) rows.push_back(row);
      row.clear();
      if (*c == '\0') return rows;
    } else if (std::isxdigit(static_cast<unsigned char>(*c))) {
      row += *c;
    }
  }
}

}  // namespace

WindowClassDuringStart::WindowClassDuringStart() {
  // An entry is true only if the variable was absent and got set here, so the destructor leaves a
  // user's value, even an empty one, alone.
  for (std::size_t i = 0; i < kNames; ++i)
    set_[i] = std::getenv(kClassVariables[i]) == nullptr &&
              ::setenv(kClassVariables[i], "iconbook", 0) == 0;
}

WindowClassDuringStart::~WindowClassDuringStart() {
  for (std::size_t i = 0; i < kNames; ++i)
    if (set_[i]) ::unsetenv(kClassVariables[i]);
}

// The icon art in the desk's colours; the white around the picture (white reached from the
// edge) is transparent, so the icon keeps its shape on any panel.
void SetWindowIcon(SDL_Window* window) {
  const std::vector<std::string> rows = IconRows();
  if (rows.empty()) return;
  const int height = static_cast<int>(rows.size());
  const int width = static_cast<int>(rows[0].size());
  // The first row fixes the width; shorter rows read as 0 past their end. The digit 'A' gives 10.
  auto attribute = [&rows](int x, int y) {
    const std::string& row = rows[static_cast<std::size_t>(y)];
    return x < static_cast<int>(row.size())
               ? std::stoi(std::string(1, row[static_cast<std::size_t>(x)]), nullptr, 16)
               : 0;
  };
  std::vector<bool> outside(static_cast<std::size_t>(width * height), false);
  std::vector<std::pair<int, int>> todo;
  for (int x = 0; x < width; ++x) todo.insert(todo.end(), {{x, 0}, {x, height - 1}});
  for (int y = 0; y < height; ++y) todo.insert(todo.end(), {{0, y}, {width - 1, y}});
  // Neighbours are pushed unchecked: the bounds test and the outside marks discard strays and
  // repeats, so the loop ends.
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (x < 0 || y < 0 || x >= width || y >= height) continue;
    const auto i = static_cast<std::size_t>(y * width + x);
    // Only 0 spreads, and not diagonally, so a 0 enclosed by other digits stays opaque.
    if (outside[i] || attribute(x, y) != 0) continue;
    outside[i] = true;
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  const auto palette = DeskPalette();
  for (int y = 0; y < height; ++y) {
    // The pitch counts bytes and may include padding, so the row offset is added before the cast.
    auto* line = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(icon->pixels) +
                                                  y * icon->pitch);
    for (int x = 0; x < width; ++x) {
      const Rgb8 rgb = PaletteToRgb8(palette[static_cast<std::size_t>(attribute(x, y))]);
      const std::uint32_t alpha = outside[static_cast<std::size_t>(y * width + x)] ? 0 : 0xFF;
      // Opaque pure red becomes 0xFFFF0000.
      line[x] = (alpha << 24) | (std::uint32_t{rgb.r} << 16) | (std::uint32_t{rgb.g} << 8) | rgb.b;
    }
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace iconbook
