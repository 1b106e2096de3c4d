#pragma once
// A rectangle of attributes kept one byte a pixel, as the screen holds them: what a drag keeps
// under the icon it moves, and the icon itself, each put back with one copy a row instead of
// packing and unpacking the planar layout on every move.

#include <cstdint>
#include <vector>

#include "base/image_buffer.h"
#include "video/screen.h"

namespace iconbook {

struct ScreenPatch {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row after row
};

// The screen's pixels from (x1, y1) to (x2, y2), corners included, as CaptureImage takes them:
// attribute 0 where the rectangle leaves the screen.
void CopyScreenArea(const Framebuffer& screen, int x1, int y1, int x2, int y2, ScreenPatch& patch);
// A planar image's attributes.
void UnpackImage(const ImageBuffer& image, ScreenPatch& patch);
// Draws the patch with its top-left corner at (x, y), as PutImage in Pset mode draws an image:
// clipped at the screen's edges.
void PastePatch(Framebuffer& screen, int x, int y, const ScreenPatch& patch);

}  // namespace iconbook
