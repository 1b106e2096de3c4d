#pragma once
// Picture files: a 7-byte header (marker 0xFD, segment and offset words, then L, the number of
// data bytes) followed by L bytes holding one image in the buffers' layout.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/image_buffer.h"

namespace iconbook {

inline constexpr std::uint8_t kPictureMarker = 0xFD;
inline constexpr std::size_t kPictureHeaderBytes = 7;

// Why a picture could not be loaded: the kind, for a short notice, and the whole report.
struct PictureFault {
  enum Kind { Missing, Unreadable, NotAFile, TooLarge, Malformed } kind;
  std::string report;
};

// Loads the picture file into the buffer from its first byte; bytes past the L loaded keep
// what an earlier image left. A file that cannot be opened, is not a regular file, is shorter
// than its header says, is larger than the buffer or holds less than its image needs gives
// the fault (the buffer may then hold part of the file).
std::optional<PictureFault> TryLoadPicture(const std::string& file_name, ImageBuffer& buffer);
// As TryLoadPicture, but a fault ends the run with its report.
void LoadPicture(const std::string& file_name, ImageBuffer& buffer);

// As LoadPicture, but a picture that cannot be loaded, for whatever reason, gives a 32 x 32
// placeholder (a framed question mark), so that an icon whose picture went missing or bad can
// still be seen, altered or removed, and its page never becomes impossible to open.
void LoadIconPicture(const std::string& file_name, ImageBuffer& buffer);

// The bytes of a picture file holding the given image bytes (width, height and rows).
std::vector<std::uint8_t> PictureFileBytes(const std::vector<std::uint8_t>& image);

}  // namespace iconbook
