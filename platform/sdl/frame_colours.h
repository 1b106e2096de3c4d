#pragma once
// The desk's framebuffer as the window shows it: 640 x 480 ARGB through the palette, kept from
// one showing to the next, so that only pixels whose attribute changed are looked up again. A
// whole screen shown again (a start after a program, the window uncovered) is mostly the desk
// as it was.

#include <array>
#include <cstdint>
#include <vector>

#include "base/rectangle.h"
#include "video/screen.h"

namespace iconbook {

class FrameColours {
 public:
  FrameColours();

  // Brings the area of the ARGB frame up to the screen; a new palette brings the whole frame,
  // and widens the area to it.
  void Follow(const Framebuffer& screen, Rectangle& area);
  const std::vector<std::uint32_t>& argb() const { return argb_; }

 private:
  std::vector<std::uint32_t> argb_;
  // The attributes and the palette argb_ shows.
  std::vector<std::uint8_t> attributes_;
  std::array<std::uint32_t, 16> palette_{};
  bool shown_ = false;  // false until the first Follow
};

}  // namespace iconbook
