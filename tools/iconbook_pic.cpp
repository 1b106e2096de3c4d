// iconbook-pic IN OUT: converts pictures, the direction given by the file names' extensions.
//   .pic -> .png   an indexed PNG in the desk's palette (attribute values as pixel values)
//   .png -> .pic   each pixel mapped to the nearest of the 16 desk colours
//   .svg -> .pic   drawn at its own size, shades dithered over the 16 desk colours
//   .txt -> .pic   text art: one hexadecimal digit per pixel, one row per line
// A picture larger than the launcher's picture buffers can hold is refused, never written.

#include <getopt.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "base/image_buffer.h"
#include "pictures/picture.h"
#include "pictures/picture_convert.h"
#include "pictures/png_file.h"
#include "video/image_layout.h"

namespace {

using iconbook::RgbaImage;

// The form in which a picture passes from a reader to a writer. One value per pixel, 0 to 15 when
// it comes from text art, stored row by row from the top left, so pixels holds width x height
// entries once a reader succeeds. A reader that fails may leave it half filled; main then uses
// only the reason and never writes it.
struct Attributes {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// Takes the name from its last dot on, in lower case, so "Disk.PIC" and "disk.pic" choose the same
// conversion. A name without a dot gives an empty string, which main words separately in its
// message.
std::string Extension(const std::string& name) {
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return "";
  std::string ext = name.substr(dot);
  // The step through unsigned char matters: tolower is undefined for a negative char, such as a
  // byte of a UTF-8 name where char is signed.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

int Fail(const std::string& message) {
  std::cerr << "iconbook-pic: " << message << "\n";
  return 1;
}

// A reading's failure, said once: a reason that names the file already is not prefixed again.
std::string CannotRead(const std::string& name, const std::string& why) {
  // The name is looked for with its quotes, the way the prefix would write it, so a reason that
  // merely contains the same letters still gets the prefix.
  return why.find("'" + name + "'") != std::string::npos ? why
                                                         : "cannot read '" + name + "': " + why;
}

// Like the other readers and WritePic, returns an empty string on success and otherwise the
// reason, which main prints. The first row fixes the width and every later row must match it.
std::string ReadTextArt(const std::string& name, Attributes& art) {
  std::ifstream in(name);
  if (!in) return CannotRead(name, std::strerror(errno));
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Files with CR LF line ends leave the CR in the line; uncounted, it would widen the row and
    // then be refused as a digit.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A blank line is refused even at the end of the file. The newline that ends the last row is
    // fine, as getline gives no further line for it.
    if (line.empty()) return name + " line " + std::to_string(number) + ": empty row";
    // The height stays 0 until the first row is complete, so it marks that row here.
    if (art.height == 0) art.width = static_cast<int>(line.size());
    if (static_cast<int>(line.size()) != art.width)
      return name + " line " + std::to_string(number) + ": row of " + std::to_string(line.size()) +
             " pixels, the first row has " + std::to_string(art.width);
    for (char c : line) {
      if (!std::isxdigit(static_cast<unsigned char>(c)))
        return name + " line " + std::to_string(number) + ": '" + std::string(1, c) +
               "' is not a hexadecimal digit";
      // The check above keeps stoi from throwing, and both cases are accepted: 'a' and 'A' give
      // 10.
      art.pixels.push_back(static_cast<std::uint8_t>(std::stoi(std::string(1, c), nullptr, 16)));
    }
    ++art.height;
  }
  if (art.height == 0) return name + ": no rows";
  return "";
}

std::string ReadPngArt(const std::string& name, Attributes& art) {
  RgbaImage image;
  const std::string why = iconbook::ReadPngRgba(name, image);
  if (!why.empty()) return CannotRead(name, why);
  // No dithering here: a PNG's pixels each go to their nearest colour, while ReadSvgArt passes
  // true to have shades dithered.
  const iconbook::DeskImage reduced = iconbook::ReduceToDeskColours(image, false);
  art = {reduced.width, reduced.height, reduced.attributes};
  return "";
}

// An SVG drawn at its own size (48 x 48 when it gives none), shades dithered.
std::string ReadSvgArt(const std::string& name, Attributes& art) {
  RgbaImage image;
  const std::string why = iconbook::RenderSvg(name, 48, image);
  if (!why.empty()) return CannotRead(name, why);
  const iconbook::DeskImage reduced = iconbook::ReduceToDeskColours(image, true);
  art = {reduced.width, reduced.height, reduced.attributes};
  return "";
}

std::string ReadPic(const std::string& name, Attributes& art) {
  // Large enough for a full-screen image.
  iconbook::ImageBuffer buffer("the picture", iconbook::ImageBytes(640, 480) / 2 + 1);
  // LoadPicture reports failure by throwing; the catch turns that into the returned reason the
  // other readers use.
  try {
    iconbook::LoadPicture(name, buffer);
  } catch (const iconbook::FatalError& error) {
    return error.what();
  }
  art.width = buffer.width();
  art.height = buffer.height();
  // Rows outside, columns inside: pixel (i, j) must land at j * width + i, the order the other
  // readers give too.
  for (int j = 0; j < art.height; ++j)
    for (int i = 0; i < art.width; ++i)
      art.pixels.push_back(iconbook::ImageAttribute(buffer.data(), i, j));
  return "";
}

// The launcher loads every picture (icons, buttons, flip buttons) into buffers of this size.
constexpr std::size_t kPictureBytesMost = iconbook::kSmallBufferWords * 2;

// Both size checks come before the file is opened, so a refused picture leaves an existing OUT as
// it was.
std::string WritePic(const std::string& name, const Attributes& art) {
  if (art.width < 1 || art.width > 640 || art.height < 1 || art.height > 480)
    return "a picture is 1 to 640 pixels wide and 1 to 480 high, not " + std::to_string(art.width) +
           " x " + std::to_string(art.height);
  const auto image = iconbook::EncodeImage(art.width, art.height, art.pixels);
  // The limit is on the encoded image, not on the bytes PictureFileBytes makes of it. A picture
  // can pass the check of its sides and still be refused here.
  if (image.size() > kPictureBytesMost)
    return "a " + std::to_string(art.width) + " x " + std::to_string(art.height) +
           " picture takes " + std::to_string(image.size()) +
           " bytes; the launcher's pictures hold at most " + std::to_string(kPictureBytesMost) +
           " (such as 100 x 100 pixels): make it smaller";
  const auto bytes = iconbook::PictureFileBytes(image);
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a full disk shows in the test below. A file that
  // could not be opened ends there too, as the stream stays failed.
  out.close();
  if (!out) return "cannot write '" + name + "'";
  return "";
}

constexpr char kUsage[] = "Usage: iconbook-pic IN OUT\n";

// The 5268 bytes are written out by hand, while WritePic tests kPictureBytesMost: change them
// together.
constexpr char kHelp[] =
    "Convert a picture for iconbook's desk, the direction given by the extensions:\n"
    "  .pic to .png   an indexed PNG in the desk's 16 colours\n"
    "  .png to .pic   each pixel the nearest of the 16 desk colours\n"
    "  .svg to .pic   drawn at its own size, shades dithered\n"
    "  .txt to .pic   text art, one hexadecimal digit a pixel, one row a line\n"
    "\n"
    "A picture the launcher could not load (over 5268 bytes of image, such as more than\n"
    "100 x 100 pixels) is refused.\n"
    "\n"
    "Options:\n"
    "  -h, --help      show this help and exit\n"
    "  -V, --version   show the version and exit\n"
    "\n"
    "Exit status: 0 the picture was written, 1 it could not be read, converted or written,\n"
    "2 a usage error. See iconbook-pic(1).\n";

int UsageError(const std::string& message) {
  std::fprintf(stderr, "iconbook-pic: %s\n%sTry 'iconbook-pic --help' for more information.\n",
               message.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  static const option kOptions[] = {
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {nullptr, 0, nullptr, 0},
  };
  opterr = 0;  // our own messages, in our own form
  // Options are handled before the names are counted, so --help works without any picture given.
  for (;;) {
    const int option = getopt_long(argc, argv, "hV", kOptions, nullptr);
    if (option == -1) break;
    if (option == 'h') {
      std::printf("%s%s", kUsage, kHelp);
      return 0;
    }
    if (option == 'V') {
      std::printf("iconbook-pic %s\n", ICONBOOK_VERSION);
      return 0;
    }
    return UsageError("unknown option '" + std::string(argv[optind - 1]) + "'");
  }
  // getopt_long has left optind at the first name: for "iconbook-pic a.png a.pic", argc is 3 and
  // optind 1, which leaves 2.
  if (argc - optind != 2)
    return UsageError(argc - optind < 2 ? "give the picture to read and the one to write"
                                        : "more than two pictures given");
  const std::string in = argv[optind];
  const std::string out = argv[optind + 1];
  const std::string from = Extension(in);
  const std::string to = Extension(out);
  Attributes art;
  std::string why;
  if (from == ".pic" && to == ".png") {
    why = ReadPic(in, art);
    if (why.empty())
      why = iconbook::WriteIndexedPng(out, art.width, art.height, art.pixels,
                                      iconbook::DeskPalette());
    // A reason that names IN goes out as it stands; any other gets OUT's name in front.
    if (!why.empty() && why.find(in) == std::string::npos) why = "'" + out + "': " + why;
  } else if ((from == ".png" || from == ".txt" || from == ".svg") && to == ".pic") {
    why = from == ".png"   ? ReadPngArt(in, art)
          : from == ".svg" ? ReadSvgArt(in, art)
                           : ReadTextArt(in, art);
    // Writing waits for a successful read, so a bad IN neither creates nor empties OUT.
    if (why.empty()) why = WritePic(out, art);
  } else {
    why = "cannot convert " + (from.empty() ? "a file without extension" : from) + " to " +
          (to.empty() ? "a file without extension" : to) +
          " (.pic to .png, .png, .svg or .txt to .pic)";
  }
  return why.empty() ? 0 : Fail(why);
}
