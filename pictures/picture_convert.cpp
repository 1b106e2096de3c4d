#include "pictures/picture_convert.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "host/host_files.h"
#include "pictures/picture.h"
#include "pictures/svg_calls.h"
#include "video/image_layout.h"
#include "video/screen.h"

// librsvg draws an SVG's text through fontconfig, whose caches live as long as the process by
// design; the leak checker of the sanitizer build is told so instead of failing every run.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n";
}
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}

namespace iconbook {

namespace {

// Area-averaging in premultiplied alpha, so transparent pixels lend no colour to their
// neighbours.
RgbaImage ScaleDown(const RgbaImage& source, int width, int height) {
  RgbaImage out{width, height,
                std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  const double sx = static_cast<double>(source.width) / width;
  const double sy = static_cast<double>(source.height) / height;
  for (int y = 0; y < height; ++y) {
    const double y0 = y * sy, y1 = (y + 1) * sy;
    for (int x = 0; x < width; ++x) {
      const double x0 = x * sx, x1 = (x + 1) * sx;
      double sum[4] = {0, 0, 0, 0};
      double area = 0;
      for (int j = static_cast<int>(y0);
           j < std::min(source.height, static_cast<int>(std::ceil(y1))); ++j) {
        const double wy = std::min<double>(j + 1, y1) - std::max<double>(j, y0);
        for (int i = static_cast<int>(x0);
             i < std::min(source.width, static_cast<int>(std::ceil(x1))); ++i) {
          const double w = wy * (std::min<double>(i + 1, x1) - std::max<double>(i, x0));
          if (w <= 0) continue;
          const std::uint8_t* p =
              &source.rgba[(static_cast<std::size_t>(j) * source.width + i) * 4];
          const double alpha = p[3] / 255.0;
          for (int c = 0; c < 3; ++c) sum[c] += w * p[c] * alpha;
          sum[3] += w * p[3];
          area += w;
        }
      }
      std::uint8_t* q = &out.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      const double alpha = area > 0 ? sum[3] / area : 0;
      for (int c = 0; c < 3; ++c)
        q[c] = static_cast<std::uint8_t>(
            alpha > 0 ? std::clamp(sum[c] / area / (alpha / 255.0) + 0.5, 0.0, 255.0) : 0);
      q[3] = static_cast<std::uint8_t>(std::clamp(alpha + 0.5, 0.0, 255.0));
    }
  }
  return out;
}

std::string RenderSvgAt(const SvgCalls& svg, RsvgHandle* handle, int width, int height,
                        RgbaImage& image) {
  cairo_surface_t* surface = svg.image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = svg.create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  GError* error = nullptr;
  const bool drawn = svg.handle_render_document(handle, cr, &viewport, &error);
  svg.destroy(cr);
  std::string why;
  if (!drawn) {
    why = error != nullptr ? error->message : "cannot draw it";
    if (error != nullptr) svg.error_free(error);
  } else {
    svg.surface_flush(surface);
    const unsigned char* data = svg.image_surface_get_data(surface);
    const int stride = svg.image_surface_get_stride(surface);
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Cairo's pixels are native-endian 32-bit words, premultiplied by alpha.
        std::uint32_t word;
        std::memcpy(&word, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
        const unsigned alpha = word >> 24;
        std::uint8_t* q = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        for (int c = 0; c < 3; ++c) {
          const unsigned v = (word >> (16 - 8 * c)) & 0xFF;
          q[c] = static_cast<std::uint8_t>(
              alpha == 0 ? 0 : std::min(255u, (v * 255 + alpha / 2) / alpha));
        }
        q[3] = static_cast<std::uint8_t>(alpha);
      }
  }
  svg.surface_destroy(surface);
  return why;
}

// The file is read through the file-call seam and handed to librsvg as bytes; the path stays
// its base, so pictures the SVG names beside itself are still found.
RsvgHandle* OpenSvg(const SvgCalls& svg, const std::string& host_path, std::string& why) {
  const std::optional<std::string> bytes = ReadHostFile(host_path, kLargestPictureFile);
  if (!bytes) {
    why = "cannot read '" + host_path + "': " +
          (errno == EFBIG ? "larger than " + std::to_string(kLargestPictureFile) + " bytes"
                          : std::string(std::strerror(errno)));
    return nullptr;
  }
  // Entities nested in one another grow without bound in the XML parser; no icon needs them.
  if (bytes->find("<!ENTITY") != std::string::npos) {
    why = "'" + host_path + "' declares XML entities, which are not read";
    return nullptr;
  }
  GInputStream* stream = svg.memory_input_stream_new_from_data(
      bytes->data(), static_cast<gssize>(bytes->size()), nullptr);
  GFile* base = svg.file_new_for_path(host_path.c_str());
  GError* error = nullptr;
  RsvgHandle* handle =
      svg.handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
  svg.object_unref(base);
  svg.object_unref(stream);
  if (handle == nullptr) {
    why = error != nullptr ? error->message : "not an SVG picture";
    if (error != nullptr) svg.error_free(error);
  }
  return handle;
}

struct Rgb {
  int r, g, b;
};

std::array<Rgb, 16> DeskColours() {
  std::array<Rgb, 16> colours{};
  const auto palette = DeskPalette();
  for (std::size_t a = 0; a < 16; ++a) {
    const auto c = PaletteToRgb8(palette[a]);
    colours[a] = {c.r, c.g, c.b};
  }
  return colours;
}

int Nearest(const std::array<Rgb, 16>& colours, int r, int g, int b, long& distance) {
  int best = 0;
  distance = std::numeric_limits<long>::max();
  for (int a = 0; a < 16; ++a) {
    const Rgb& c = colours[static_cast<std::size_t>(a)];
    const long dr = r - c.r, dg = g - c.g, db = b - c.b;
    const long d = dr * dr + dg * dg + db * db;
    if (d < distance) {
      distance = d;
      best = a;
    }
  }
  return best;
}

// The desk colour for pixel (x, y) of colour rgb, dithered: of every pair of desk colours, the
// one whose mix (in sixteenths, as a 4 x 4 ordered pattern shares them out) comes nearest the
// colour, and of that pair the one the pattern gives this pixel. A colour between two desk
// colours keeps its hue (an orange of red and yellow, a khaki of brown and grey), a desk colour
// stays flat, and a mix of far-apart colours, which looks noisy, costs more than a near one.
int Mixed(const std::array<Rgb, 16>& colours, const int rgb[3], int x, int y) {
  static constexpr int kBayer[4][4] = {
      {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // How much a mix's spread counts against it, beside its distance from the colour.
  constexpr double kSpreadCost = 0.5;
  double least = std::numeric_limits<double>::max();
  int first = 0, second = 0;
  double share = 0;
  for (int a = 0; a < 16; ++a)
    for (int b = a; b < 16; ++b) {
      const Rgb& ca = colours[static_cast<std::size_t>(a)];
      const Rgb& cb = colours[static_cast<std::size_t>(b)];
      const double d[3] = {double(cb.r - ca.r), double(cb.g - ca.g), double(cb.b - ca.b)};
      const double w[3] = {double(rgb[0] - ca.r), double(rgb[1] - ca.g), double(rgb[2] - ca.b)};
      const double spread = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
      double t = spread > 0 ? (w[0] * d[0] + w[1] * d[1] + w[2] * d[2]) / spread : 0;
      t = std::round(std::clamp(t, 0.0, 1.0) * 16) / 16;
      double cost = kSpreadCost * spread * t * (1 - t);
      for (int c = 0; c < 3; ++c) cost += (w[c] - t * d[c]) * (w[c] - t * d[c]);
      if (cost < least) {
        least = cost;
        first = a;
        second = b;
        share = t;
      }
    }
  return (kBayer[y % 4][x % 4] + 0.5) / 16.0 < share ? second : first;
}

}  // namespace

namespace {

// Opens the SVG and draws it at the size `size_of` gives for it.
template <class SizeOf>
std::string RenderSvgFile(const std::string& host_path, SizeOf size_of, RgbaImage& image) {
  std::string why;
  const std::optional<SvgCalls> calls = LoadSvgCalls(why);
  if (!calls) return why;
  const SvgCalls& svg = *calls;
  RsvgHandle* handle = OpenSvg(svg, host_path, why);
  if (handle == nullptr) return why;
  const auto [width, height] = size_of(svg, handle);
  why = RenderSvgAt(svg, handle, width, height, image);
  svg.object_unref(handle);
  return why;
}

}  // namespace

std::string RenderSvg(const std::string& host_path, int fallback_px, RgbaImage& image) {
  const auto own_size = [fallback_px](const SvgCalls& svg, RsvgHandle* handle) {
    double width = 0, height = 0;
    if (!svg.handle_get_intrinsic_size_in_pixels(handle, &width, &height) || width < 1 ||
        height < 1 || width > 640 || height > 480)
      width = height = fallback_px;
    return std::pair{static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
  };
  return RenderSvgFile(host_path, own_size, image);
}

std::string ReadPictureToFit(const std::string& host_path, bool is_svg, int max_px,
                             RgbaImage& image) {
  if (is_svg)
    return RenderSvgFile(
        host_path,
        [max_px](const SvgCalls&, RsvgHandle*) {
          return std::pair{max_px, max_px};
        },
        image);
  RgbaImage source;
  const std::string why = ReadPngRgba(host_path, source);
  if (!why.empty()) return why;
  if (source.width <= max_px && source.height <= max_px) {
    image = std::move(source);
    return "";
  }
  const double scale = static_cast<double>(max_px) / std::max(source.width, source.height);
  const int width = std::max(1, static_cast<int>(std::lround(source.width * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(source.height * scale)));
  image = ScaleDown(source, width, height);
  return "";
}

DeskImage ReduceToDeskColours(const RgbaImage& image, bool dither) {
  const auto colours = DeskColours();
  DeskImage out{image.width, image.height, {}};
  out.attributes.reserve(static_cast<std::size_t>(image.width) * image.height);
  const auto alpha = [&image](int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
    return static_cast<int>(image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3]);
  };
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      const int a = p[3];
      int rgb[3];
      for (int c = 0; c < 3; ++c) rgb[c] = (p[c] * a + 255 * (255 - a)) / 255;
      long distance = 0;
      int best =
          dither ? Mixed(colours, rgb, x, y) : Nearest(colours, rgb[0], rgb[1], rgb[2], distance);
      // A light figure keeps its outline on the white desk: where it meets what is
      // transparent, a pixel that would be white is drawn dark grey.
      if (dither && best == 0 && a >= 128) {
        bool edge = false;
        for (int j = -1; j <= 1; ++j)
          for (int i = -1; i <= 1; ++i) edge = edge || alpha(x + i, y + j) < 128;
        if (edge) best = 8;
      }
      out.attributes.push_back(static_cast<std::uint8_t>(best));
    }
  return out;
}

std::string WritePictureFile(const std::string& host_path, const DeskImage& image, bool exclusive) {
  if (image.width < 1 || image.width > 640 || image.height < 1 || image.height > 480)
    return "a picture is 1 to 640 pixels wide and 1 to 480 high, not " +
           std::to_string(image.width) + " x " + std::to_string(image.height);
  const auto encoded = EncodeImage(image.width, image.height, image.attributes);
  if (encoded.size() > 0xFFFF) return "the image is too large for a picture file";
  const auto bytes = PictureFileBytes(encoded);
  // Whole and on the disk, name and all, before a book can name it.
  const std::string data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!(exclusive ? WriteNewFile(host_path, data) : WriteWholeFile(host_path, data)))
    return "cannot write '" + host_path + "': " + std::strerror(errno);
  return "";
}

}  // namespace iconbook
