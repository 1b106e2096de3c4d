#pragma once
// Turning outside pictures (PNG and SVG files) into desk pictures: scaled to fit a square,
// reduced to the 16 desk colours, and written as picture files.

#include <cstdint>
#include <string>
#include <vector>

#include "pictures/png_file.h"

namespace iconbook {

// The 16-colour form of an image: one attribute (0 to 15) per pixel, rows top first.
struct DeskImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> attributes;
};

// Reads a PNG, or renders an SVG (librsvg), to fit within max_px x max_px: larger pictures
// are scaled down keeping their shape, by averaging the pixels each new one covers; smaller
// ones keep their size (an SVG is drawn at max_px). Returns "" on success, else why it failed.
std::string ReadPictureToFit(const std::string& host_path, bool svg, int max_px, RgbaImage& image);

// Renders an SVG at its own size, or at fallback_px when it gives none.
std::string RenderSvg(const std::string& host_path, int fallback_px, RgbaImage& image);

// Each pixel as the nearest desk colour, transparent parts as the white desk. With dither,
// each pixel is ordered-dithered between the pair of desk colours whose mix comes nearest it,
// so shades and hues between desk colours keep their look while flat areas in desk colours stay
// clean; and where the picture meets its transparent parts, what would be white is drawn dark
// grey, so a light figure keeps its outline on the white desk.
DeskImage ReduceToDeskColours(const RgbaImage& image, bool dither);

// Writes the picture file; with exclusive, an existing file is never replaced (the write
// fails). Returns "" on success, else why it failed.
std::string WritePictureFile(const std::string& host_path, const DeskImage& image, bool exclusive);

}  // namespace iconbook
