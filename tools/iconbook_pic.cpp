// iconbook-pic IN OUT: converts pictures, the direction given by the file names' extensions.
//   .pic -> .png   an indexed PNG in the desk's palette (attribute values as pixel values)
//   .png -> .pic   each pixel mapped to the nearest of the 16 desk colours
//   .svg -> .pic   drawn at its own size, shades dithered over the 16 desk colours
//   .txt -> .pic   text art: one hexadecimal digit per pixel, one row per line

#include <cctype>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "base/image_buffer.h"
#include "platform/image_layout.h"
#include "platform/picture.h"
#include "platform/picture_convert.h"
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
  const iconbook::DeskImage reduced = iconbook::ReduceToDeskColours(image, false);
  art = {reduced.width, reduced.height, reduced.attributes};
  return "";
}

// An SVG drawn at its own size (48 x 48 when it gives none), shades dithered.
std::string ReadSvgArt(const std::string& name, Attributes& art) {
  RgbaImage image;
  const std::string why = iconbook::RenderSvg(name, 48, image);
  if (!why.empty()) return "cannot read '" + name + "': " + why;
  const iconbook::DeskImage reduced = iconbook::ReduceToDeskColours(image, true);
  art = {reduced.width, reduced.height, reduced.attributes};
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
    std::cerr << "usage: iconbook-pic IN OUT   (.pic to .png, .png, .svg or .txt to .pic)\n";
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
  } else if ((from == ".png" || from == ".txt" || from == ".svg") && to == ".pic") {
    why = from == ".png"   ? ReadPngArt(in, art)
          : from == ".svg" ? ReadSvgArt(in, art)
                           : ReadTextArt(in, art);
    if (why.empty()) why = WritePic(out, art);
  } else {
    why = "cannot convert " + (from.empty() ? "a file without extension" : from) + " to " +
          (to.empty() ? "a file without extension" : to) +
          " (.pic to .png, .png, .svg or .txt to .pic)";
  }
  return why.empty() ? 0 : Fail(why);
}
