/*
 * Loads one image from a picture file straight into the caller's buffer, and builds the bytes of
 * such a file from an image. A DOS name is resolved to a host path and opened, then the header,
 * the data and the image size are checked in that order. The size is asked of the buffer itself,
 * so it means something only once the data is in. All loading goes through one function that hands
 * back a fault or nothing; the other two loaders differ only in their answer to a fault, ending
 * the run or drawing a placeholder over the buffer's start.
 */
#include "pictures/picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "base/fatal.h"
#include "host/file_calls.h"
#include "machine/dos_path.h"
#include "video/font.h"
#include "video/image_layout.h"

namespace iconbook {

namespace {

// Closes the picture file however the load ends; it was only read, so nothing is lost.
struct FileCloser {
  int fd;
  ~FileCloser() { CloseCall(fd); }
};

// Reads up to size bytes, fewer only at the end of the file; -1 with errno on a failure.
ssize_t ReadUpTo(int fd, void* buffer, std::size_t size) {
  // One read may give fewer bytes than asked for, so the loop goes on from what is already there;
  // a total below size therefore means the file ended.
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ReadCall(fd, static_cast<char*>(buffer) + done, size - done);
    // A signal interrupted the call before it moved a byte, so the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

std::string Quoted(const std::string& name) {
  return "'" + name + "'";
}

}  // namespace

std::optional<PictureFault> TryLoadPicture(const std::string& file_name, ImageBuffer& buffer) {
  const auto fault = [&](PictureFault::Kind kind, const std::string& report) {
    return std::optional<PictureFault>(PictureFault{kind, report});
  };
  const auto host = HostPath(file_name);
  if (!host)
    return fault(PictureFault::Missing,
                 "cannot open picture " + Quoted(file_name) + ": no such drive");
  // Non-blocking, so that a pipe in a picture's place is refused instead of waiting forever.
  const int fd = OpenFileCall(host->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Kept at once, since building the report could change errno.
    const int error = errno;
    return fault(error == ENOENT ? PictureFault::Missing : PictureFault::Unreadable,
                 "cannot open picture " + Quoted(file_name) + ": " +
                     (error == ENOENT ? std::string("no such file") : std::strerror(error)));
  }
  // Made only after the open succeeded, so it never closes -1; every return below passes through
  // it.
  const FileCloser closer{fd};
  const auto unreadable = [&](int error) {
    return fault(PictureFault::Unreadable,
                 "cannot read picture " + Quoted(file_name) + ": " + std::strerror(error));
  };
  struct stat info {};
  // Asks about the open descriptor, not the name, so the file checked is the one read even if the
  // name is replaced meanwhile.
  if (FstatCall(fd, &info) != 0) return unreadable(errno);
  if (!S_ISREG(info.st_mode))
    return fault(PictureFault::NotAFile,
                 "cannot open picture " + Quoted(file_name) + ": not a regular file");
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::uint8_t header[kPictureHeaderBytes];
  const ssize_t header_got = ReadUpTo(fd, header, sizeof header);
  if (header_got < 0) return unreadable(errno);
  if (static_cast<std::size_t>(header_got) != sizeof header)
    return fault(PictureFault::Malformed,
                 "picture " + Quoted(file_name) + " is shorter than its 7-byte header");
  // Low byte first: bytes 8 and 2 give 8 + 2 * 256 = 520. Two bytes cannot announce more than
  // 65535.
  const std::size_t length = static_cast<std::size_t>(header[5] | (header[6] << 8));
  // Must come before the read below, which has no other bound on how much it writes into the
  // buffer.
  if (length > buffer.capacity_bytes())
    return fault(PictureFault::TooLarge, "picture " + Quoted(file_name) + " holds " +
                                             std::to_string(length) + " bytes, more than the " +
                                             std::to_string(buffer.capacity_bytes()) +
                                             " bytes of " + buffer.name());
  const ssize_t read = ReadUpTo(fd, buffer.data(), length);
  if (read < 0) return unreadable(errno);
  const auto got = static_cast<std::size_t>(read);
  if (got != length)
    return fault(PictureFault::Malformed,
                 "picture " + Quoted(file_name) + " ends after " + std::to_string(got) +
                     " of the " + std::to_string(length) + " bytes its header announces");
  // Without this check the size asked for next could come from bytes an earlier image left in the
  // buffer.
  if (length < 4)
    return fault(PictureFault::Malformed, "picture " + Quoted(file_name) +
                                              " holds no image size (" + std::to_string(length) +
                                              " bytes)");
  const int width = buffer.width();
  const int height = buffer.height();
  if (width < 1 || width > 640 || height < 1 || height > 480)
    return fault(PictureFault::Malformed,
                 "picture " + Quoted(file_name) + " has an impossible size of " +
                     std::to_string(width) + " x " + std::to_string(height) + " pixels");
  // Only too little data is a fault; bytes beyond what the image needs are accepted.
  if (ImageBytes(width, height) > length)
    return fault(PictureFault::Malformed,
                 "picture " + Quoted(file_name) + ": its " + std::to_string(width) + " x " +
                     std::to_string(height) + " image needs " +
                     std::to_string(ImageBytes(width, height)) + " bytes but only " +
                     std::to_string(length) + " were loaded");
  return std::nullopt;
}

void LoadPicture(const std::string& file_name, ImageBuffer& buffer) {
  if (const auto fault = TryLoadPicture(file_name, buffer)) Fatal(fault->report);
}

std::vector<std::uint8_t> PictureFileBytes(const std::vector<std::uint8_t>& image) {
  // The zero fill is what bytes 1 to 4 of the header keep, as only 0, 5 and 6 are set.
  std::vector<std::uint8_t> bytes(kPictureHeaderBytes + image.size(), 0);
  bytes[0] = kPictureMarker;
  // The reverse of the loader's sum: 520 is stored as 8, then 2. The image must not exceed 65535
  // bytes, the most these two can hold.
  bytes[5] = static_cast<std::uint8_t>(image.size() & 0xFF);
  bytes[6] = static_cast<std::uint8_t>(image.size() >> 8);
  std::copy(image.begin(), image.end(), bytes.begin() + kPictureHeaderBytes);
  return bytes;
}

}  // namespace iconbook

namespace iconbook {

void LoadIconPicture(const std::string& file_name, ImageBuffer& buffer) {
  if (!TryLoadPicture(file_name, buffer)) return;
  // A dark frame with a question mark in the font, black on white.
  constexpr int kSize = 32;
  std::vector<std::uint8_t> pixels(kSize * kSize, 0);
  for (int k = 0; k < kSize; ++k) {
    // Rows and columns 0, 1, 30 and 31, which makes the frame two pixels thick.
    for (int edge : {0, 1, kSize - 2, kSize - 1}) {
      pixels[static_cast<std::size_t>(edge * kSize + k)] = 8;
      pixels[static_cast<std::size_t>(k * kSize + edge)] = 8;
    }
  }
  // Sixteen rows of one byte, the highest bit leftmost. Doubled, the glyph is 16 x 32: it fills
  // columns 8 to 23, clear of the frame's sides, and the full height, so its set pixels would
  // overwrite the frame at top or bottom.
  const std::uint8_t* glyph = Glyph('?');
  for (int r = 0; r < 16; ++r)
    for (int b = 0; b < 8; ++b)
      if ((glyph[r] >> (7 - b)) & 1) {
        // Drawn at twice the size, centred.
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx)
            pixels[static_cast<std::size_t>((r * 2 + dy) * kSize + 8 + b * 2 + dx)] = 15;
      }
  const auto image = EncodeImage(kSize, kSize, pixels);
  // Replaces whatever the failed load left at the buffer's start, so the buffer needs room for a
  // whole encoded 32 x 32 image.
  std::copy(image.begin(), image.end(), buffer.data());
}

}  // namespace iconbook
