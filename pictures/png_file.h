#pragma once
// PNG files for screenshots and the picture tool.

#include <cstdint>
#include <string>
#include <vector>

#include "video/screen.h"

namespace iconbook {

// Each file is read whole, or written whole beside and then renamed into place, through the
// file-call seam.

// Writes an 8-bit indexed PNG whose pixel values are attributes 0 to 15 and whose palette is
// the given one. Returns an empty string on success, else why it failed.
std::string WriteIndexedPng(const std::string& host_path, int width, int height,
                            const std::vector<std::uint8_t>& attributes,
                            const std::array<std::uint32_t, 16>& palette);

// The screen as it is now.
std::string WriteScreenPng(const Framebuffer& screen, const std::string& host_path);

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // 4 bytes per pixel, rows top first
};

// The largest outside picture read, in bytes and in pixels a side: a file claiming more would
// take gigabytes to decode, and no icon needs it.
inline constexpr std::size_t kLargestPictureFile = 8 * 1024 * 1024;
inline constexpr int kLargestPictureSide = 4096;

// Reads any PNG as 8-bit RGBA. Returns an empty string on success, else why it failed; a file
// or an image past the limits above is refused before it is decoded.
std::string ReadPngRgba(const std::string& host_path, RgbaImage& image);
// Writes an 8-bit RGBA PNG. Returns an empty string on success, else why it failed.
std::string WriteRgbaPng(const std::string& host_path, const RgbaImage& image);

struct IndexedPng {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // one palette index per pixel, rows top first
  std::vector<Rgb8> palette;
};

// Reads an 8-bit indexed PNG (such as WriteIndexedPng writes) as it stands: its pixel values and
// its palette. Returns an empty string on success, else why it failed, also for any other kind.
std::string ReadIndexedPng(const std::string& host_path, IndexedPng& image);

}  // namespace iconbook
