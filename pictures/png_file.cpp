/*
 * Reads and writes PNG files, converting between a file's bytes and pixel arrays in memory. File
 * access goes through ReadHostFile and WriteWholeFile, so libpng works only on memory buffers. The
 * indexed pair uses libpng's row-by-row interface, with errors arriving by longjmp, because it has
 * to keep palette indices as stored. The RGBA pair uses the png_image interface, which returns
 * failures as a status and a message. Each public function returns an empty string on success, and
 * a writer touches the host file only after encoding has fully succeeded.
 */
#include "pictures/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "host/host_files.h"

namespace iconbook {

namespace {

// A PNG file's bytes as libpng reads them, from memory: the file is read whole through the
// file-call seam first.
struct PngBytes {
  // A reference, so the string must outlive the whole decode.
  const std::string& bytes;
  std::size_t pos = 0;
};

void ReadFromBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* in = static_cast<PngBytes*>(png_get_io_ptr(png));
  // pos never passes the size, so this subtraction cannot wrap, while pos + length might. With 100
  // bytes and pos 96, a request for 8 finds 4 left and fails; png_error does not return, so the
  // copy below is not reached.
  if (in->bytes.size() - in->pos < length) png_error(png, "the file ends too soon");
  std::memcpy(out, in->bytes.data() + in->pos, length);
  in->pos += length;
}

void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

// Has to exist although memory needs no flushing: given a null flush function, libpng falls back
// to its own, which treats the io pointer as a FILE*.
void FlushNothing(png_structp) {}

// The reason a file could not be read or written, as the callers report it.
std::string Why() {
  // Reads errno, so call it straight after the failing call, before anything else can change it.
  return std::strerror(errno);
}

// libpng reports an error by jumping back to the reader's setjmp; the message is kept first.
[[noreturn]] void KeepPngError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

// Everything between libpng's setjmp and its longjmp stays in this function, and the bytes are
// the caller's, so nothing that a jump skips needs freeing here.
std::string ReadIndexedRows(PngBytes& file, IndexedPng& image) {
  std::string why;
  // The address of why becomes the error pointer that KeepPngError writes through.
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, KeepPngError, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A failed png leaves info null too, so one test covers both allocations.
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return "out of memory";
  }
  // Must come before the reading calls below: an error in any of them lands here with a nonzero
  // value.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return why.empty() ? "libpng could not read the image" : why;
  }
  png_set_read_fn(png, &file, ReadFromBytes);
  png_read_info(png, info);
  // The row loop relies on all three conditions: one byte per pixel, values that are palette
  // indices, and a single pass over the rows.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_bit_depth(png, info) != 8 ||
      png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
    png_destroy_read_struct(&png, &info, nullptr);
    return "not an 8-bit indexed PNG";
  }
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  // colours points into memory owned by the png structs, so the entries are copied out before
  // those are destroyed.
  png_get_PLTE(png, info, &colours, &count);
  image.palette.clear();
  for (int i = 0; i < count; ++i)
    image.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
  const auto width = static_cast<std::size_t>(image.width);
  image.pixels.assign(width * static_cast<std::size_t>(image.height), 0);
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y)
    png_read_row(png, image.pixels.data() + y * width, nullptr);
  // Reads on through the end chunk, so a file cut off after its last row is still reported as an
  // error.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return "";
}

}  // namespace

std::string WriteIndexedPng(const std::string& host_path, int width, int height,
                            const std::vector<std::uint8_t>& attributes,
                            const std::array<std::uint32_t, 16>& palette) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return "out of memory";
  }
  // No error function was given, so libpng's default one handles the message and only this general
  // text is returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "libpng could not write the image";
  }
  png_set_write_fn(png, &bytes, AppendToBytes, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (std::size_t i = 0; i < 16; ++i) {
    const Rgb8 rgb = PaletteToRgb8(palette[i]);
    colours[i] = {rgb.r, rgb.g, rgb.b};
  }
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  // attributes must hold at least width x height values, packed without padding: at width 640, row
  // 2 starts at index 1280.
  for (int y = 0; y < height; ++y) {
    auto* row = const_cast<png_bytep>(attributes.data() + static_cast<std::size_t>(y) *
                                                              static_cast<std::size_t>(width));
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (!WriteWholeFile(host_path, bytes)) return Why();
  return "";
}

std::string WriteScreenPng(const Framebuffer& screen, const std::string& host_path) {
  std::vector<std::uint8_t> pixels(screen.pixels.begin(), screen.pixels.end());
  return WriteIndexedPng(host_path, kScreenWidth, kScreenHeight, pixels, screen.palette);
}

std::string ReadPngRgba(const std::string& host_path, RgbaImage& image) {
  png_image reader;
  std::memset(&reader, 0, sizeof reader);
  reader.version = PNG_IMAGE_VERSION;
  const std::optional<std::string> bytes = ReadHostFile(host_path, kLargestPictureFile);
  if (!bytes)
    return errno == EFBIG
               ? "the file is larger than " + std::to_string(kLargestPictureFile) + " bytes"
               : Why();
  // libpng keeps a pointer into bytes rather than a copy, so bytes must live until
  // png_image_finish_read is done.
  if (!png_image_begin_read_from_memory(&reader, bytes->data(), bytes->size()))
    return reader.message;
  // Its size is known from its header: checked before a byte of the image is decoded.
  if (reader.width > kLargestPictureSide || reader.height > kLargestPictureSide) {
    // Needed because the read is abandoned between begin and finish; width and height stay valid
    // for the message.
    png_image_free(&reader);
    return "the picture is " + std::to_string(reader.width) + " x " +
           std::to_string(reader.height) + " pixels; at most " +
           std::to_string(kLargestPictureSide) + " a side are read";
  }
  // Set after the header read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it: 4 x 3 pixels in RGBA take 48 bytes.
  reader.format = PNG_FORMAT_RGBA;
  image.width = static_cast<int>(reader.width);
  image.height = static_cast<int>(reader.height);
  image.rgba.assign(PNG_IMAGE_SIZE(reader), 0);
  // The zero stride means tightly packed rows. On failure image already has its new size, so its
  // contents count only after an empty return.
  if (!png_image_finish_read(&reader, nullptr, image.rgba.data(), 0, nullptr)) {
    std::string why = reader.message;
    png_image_free(&reader);
    return why;
  }
  return "";
}

std::string ReadIndexedPng(const std::string& host_path, IndexedPng& image) {
  const std::optional<std::string> bytes = ReadHostFile(host_path);
  if (!bytes) return Why();
  PngBytes file{*bytes};
  // Decoded into a local first, so a failure leaves the caller's image as it was.
  IndexedPng read;
  std::string why = ReadIndexedRows(file, read);
  if (why.empty()) image = std::move(read);
  return why;
}

std::string WriteRgbaPng(const std::string& host_path, const RgbaImage& image) {
  png_image writer;
  std::memset(&writer, 0, sizeof writer);
  writer.version = PNG_IMAGE_VERSION;
  writer.width = static_cast<png_uint_32>(image.width);
  writer.height = static_cast<png_uint_32>(image.height);
  writer.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer this only works out the size needed; the second call does the writing.
  if (!png_image_write_to_memory(&writer, nullptr, &size, 0, image.rgba.data(), 0, nullptr))
    return writer.message;
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&writer, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr))
    return writer.message;
  bytes.resize(size);
  if (!WriteWholeFile(host_path, bytes)) return Why();
  return "";
}

}  // namespace iconbook
