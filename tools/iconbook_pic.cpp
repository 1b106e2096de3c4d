// iconbook-pic IN OUT: converts pictures, the direction given by the file names' extensions.
//   .pic -> .png   an indexed PNG in the desk's palette (attribute values as pixel values)
//   .png -> .pic   each pixel mapped to the nearest of the 16 desk colours
//   .txt -> .pic   text art: one hexadecimal digit per pixel, one row per line

#include <cctype>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "base/image_buffer.h"
#include "platform/image_layout.h"
#include "platform/picture.h"
#include "platform/png_file.h"

namespace {

using iconbook::RgbaImage;

struct Attributes {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

std::string Extension(const std::string& name) {
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return "";
  std::string ext = name.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

int Fail(const std::string& message) {
  std::cerr << "iconbook-pic: " << message << "\n";
  return 1;
}

std::string ReadTextArt(const std::string& name, Attributes& art) {
  std::ifstream in(name);
  if (!in) return "cannot open '" + name + "'";
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) return name + " line " + std::to_string(number) + ": empty row";
    if (art.height == 0) art.width = static_cast<int>(line.size());
    if (static_cast<int>(line.size()) != art.width)
      return name + " line " + std::to_string(number) + ": row of " + std::to_string(line.size()) +
             " pixels, the first row has " + std::to_string(art.width);
    for (char c : line) {
      if (!std::isxdigit(static_cast<unsigned char>(c)))
        return name + " line " + std::to_string(number) + ": '" + std::string(1, c) +
               "' is not a hexadecimal digit";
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
  if (!why.empty()) return "cannot read '" + name + "': " + why;
  const auto palette = iconbook::DeskPalette();
  art.width = image.width;
  art.height = image.height;
  for (std::size_t p = 0; p < image.rgba.size(); p += 4) {
    // Transparent parts show the white desk.
    const int alpha = image.rgba[p + 3];
    int rgb[3];
    for (int c = 0; c < 3; ++c)
      rgb[c] = (image.rgba[p + static_cast<std::size_t>(c)] * alpha + 255 * (255 - alpha)) / 255;
    int best = 0;
    long best_distance = std::numeric_limits<long>::max();
    for (int a = 0; a < 16; ++a) {
      const auto colour = iconbook::PaletteToRgb8(palette[static_cast<std::size_t>(a)]);
      const long dr = rgb[0] - colour.r, dg = rgb[1] - colour.g, db = rgb[2] - colour.b;
      const long distance = dr * dr + dg * dg + db * db;
      if (distance < best_distance) {
        best_distance = distance;
        best = a;
      }
    }
    art.pixels.push_back(static_cast<std::uint8_t>(best));
  }
  return "";
}

std::string ReadPic(const std::string& name, Attributes& art) {
  // Large enough for a full-screen image.
  iconbook::ImageBuffer buffer("the picture", iconbook::ImageBytes(640, 480) / 2 + 1);
  try {
    iconbook::LoadPicture(name, buffer);
  } catch (const iconbook::FatalError& error) {
    return error.what();
  }
  art.width = buffer.width();
  art.height = buffer.height();
  for (int j = 0; j < art.height; ++j)
    for (int i = 0; i < art.width; ++i)
      art.pixels.push_back(iconbook::ImageAttribute(buffer.data(), i, j));
  return "";
}

std::string WritePic(const std::string& name, const Attributes& art) {
  if (art.width < 1 || art.width > 640 || art.height < 1 || art.height > 480)
    return "a picture is 1 to 640 pixels wide and 1 to 480 high, not " + std::to_string(art.width) +
           " x " + std::to_string(art.height);
  const auto image = iconbook::EncodeImage(art.width, art.height, art.pixels);
  if (image.size() > 0xFFFF) return "the image is too large for a picture file";
  const auto bytes = iconbook::PictureFileBytes(image);
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) return "cannot write '" + name + "'";
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: iconbook-pic IN OUT   (.pic to .png, .png to .pic, .txt to .pic)\n";
    return 1;
  }
  const std::string in = argv[1];
  const std::string out = argv[2];
  const std::string from = Extension(in);
  const std::string to = Extension(out);
  Attributes art;
  std::string why;
  if (from == ".pic" && to == ".png") {
    why = ReadPic(in, art);
    if (why.empty())
      why = iconbook::WriteIndexedPng(out, art.width, art.height, art.pixels,
                                      iconbook::DeskPalette());
    if (!why.empty() && why.find(in) == std::string::npos) why = "'" + out + "': " + why;
  } else if ((from == ".png" || from == ".txt") && to == ".pic") {
    why = from == ".png" ? ReadPngArt(in, art) : ReadTextArt(in, art);
    if (why.empty()) why = WritePic(out, art);
  } else {
    why = "cannot convert " + (from.empty() ? "a file without extension" : from) + " to " +
          (to.empty() ? "a file without extension" : to) + " (.pic to .png, .png or .txt to .pic)";
  }
  return why.empty() ? 0 : Fail(why);
}
