/*
 * Converts palette indices to ARGB row by row, skipping rows whose indices equal those kept from
 * the last call; attributes_ and palette_ must always describe what argb_ holds.
 */
#include "platform/sdl/frame_colours.h"

#include <algorithm>

namespace iconbook {

FrameColours::FrameColours()
    : argb_(static_cast<std::size_t>(kScreenWidth * kScreenHeight)), attributes_(argb_.size()) {}

void FrameColours::Follow(const Framebuffer& screen, Rectangle& area) {
  // An index of 0 to 15 never equals the 0xFF filled in here, so the comparison below skips no
  // row.
  if (!shown_ || screen.palette != palette_) {
    area = kWholeScreen;
    palette_ = screen.palette;
    shown_ = true;
    // Nothing shown so far matches the new colours.
    std::fill(attributes_.begin(), attributes_.end(), std::uint8_t{0xFF});
  }
  std::uint32_t colours[16];
  for (std::size_t i = 0; i < 16; ++i) {
    const Rgb8 rgb = PaletteToRgb8(palette_[i]);
    colours[i] = 0xFF000000u | (std::uint32_t{rgb.r} << 16) | (std::uint32_t{rgb.g} << 8) | rgb.b;
  }
  const auto width = static_cast<std::size_t>(area.right - area.left + 1);
  for (int y = area.top; y <= area.bottom; ++y) {
    const auto start = static_cast<std::size_t>(y * kScreenWidth + area.left);
    const std::uint8_t* from = screen.pixels.data() + start;
    std::uint8_t* was = attributes_.data() + start;
    // One differing pixel converts the area's whole width of that row.
    if (std::equal(from, from + width, was)) continue;
    std::uint32_t* to = argb_.data() + start;
    for (std::size_t x = 0; x < width; ++x) to[x] = colours[from[x] & 15];
    std::copy(from, from + width, was);
  }
}

}  // namespace iconbook
