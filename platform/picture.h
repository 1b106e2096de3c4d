#pragma once
// Picture files: a 7-byte header (marker 0xFD, segment and offset words, then L, the number of
// data bytes) followed by L bytes holding one image in the buffers' layout.

#include <cstdint>
#include <string>
#include <vector>

#include "base/image_buffer.h"

namespace iconbook {

inline constexpr std::uint8_t kPictureMarker = 0xFD;
inline constexpr std::size_t kPictureHeaderBytes = 7;

// Loads the picture file into the buffer from its first byte; bytes past the L loaded keep
// what an earlier image left. A file that cannot be opened, is shorter than its header says,
// is larger than the buffer or holds less than its image needs ends the run with a report.
void LoadPicture(const std::string& file_name, ImageBuffer& buffer);

// As LoadPicture, but a file that does not exist gives a 32 x 32 placeholder (a framed question
// mark), so an icon whose picture went missing can still be seen, altered or removed.
void LoadIconPicture(const std::string& file_name, ImageBuffer& buffer);

// The bytes of a picture file holding the given image bytes (width, height and rows).
std::vector<std::uint8_t> PictureFileBytes(const std::vector<std::uint8_t>& image);

}  // namespace iconbook
