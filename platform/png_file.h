#pragma once
// PNG files for screenshots and the picture tool.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace iconbook {

// Writes an 8-bit indexed PNG whose pixel values are attributes 0 to 15 and whose palette is
// the given one. Returns an empty string on success, else why it failed.
std::string WriteIndexedPng(const std::string& host_path, int width, int height,
                            const std::vector<std::uint8_t>& attributes,
                            const std::array<std::uint32_t, 16>& palette);

// The screen as it is now.
std::string WriteScreenPng(const std::string& host_path);

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // 4 bytes per pixel, rows top first
};

// Reads any PNG as 8-bit RGBA. Returns an empty string on success, else why it failed.
std::string ReadPngRgba(const std::string& host_path, RgbaImage& image);

}  // namespace iconbook
