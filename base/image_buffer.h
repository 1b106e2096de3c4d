#pragma once
// A fixed-capacity image buffer holding one image in the planar layout that pictures are
// stored in: word 0 the width, word 1 the height, then per pixel row four plane rows of
// ceil(width / 8) bytes, plane 0 first, bit 7 the leftmost pixel.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace iconbook {

// The sizes of the fixed buffers, in 16-bit words: one for a picture as large as an icon
// may be, one for the screen under the largest dialog.
inline constexpr std::size_t kSmallBufferWords = 2634;
inline constexpr std::size_t kDialogBufferWords = 15001;

class ImageBuffer {
 public:
  ImageBuffer(std::string name, std::size_t capacity_words)
      : name_(std::move(name)), bytes_(capacity_words * 2, 0) {}

  const std::string& name() const { return name_; }
  std::size_t capacity_bytes() const { return bytes_.size(); }
  std::uint8_t* data() { return bytes_.data(); }
  const std::uint8_t* data() const { return bytes_.data(); }

  // Words are little-endian, as in the files.
  std::uint16_t Word(std::size_t index) const {
    return static_cast<std::uint16_t>(bytes_[2 * index] | (bytes_[2 * index + 1] << 8));
  }
  void SetWord(std::size_t index, std::uint16_t value) {
    bytes_[2 * index] = static_cast<std::uint8_t>(value & 0xFF);
    bytes_[2 * index + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  int width() const { return Word(0); }
  int height() const { return Word(1); }

  void Clear() { std::fill(bytes_.begin(), bytes_.end(), 0); }

 private:
  std::string name_;
  std::vector<std::uint8_t> bytes_;
};

// Bytes per plane row, and the whole image's size in bytes with its 4-byte size header.
inline std::size_t PlaneRowBytes(int width_px) {
  return (static_cast<std::size_t>(width_px) + 7) / 8;
}
inline std::size_t ImageBytes(int width_px, int height_px) {
  return 4 + static_cast<std::size_t>(height_px) * 4 * PlaneRowBytes(width_px);
}

}  // namespace iconbook
