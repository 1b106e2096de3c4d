// PNG and SVG files as the import turns them into desk pictures, on any file of either kind.

#include "fuzz/fuzz_support.h"
#include "pictures/picture_convert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace iconbook;
  PrepareScratch();
  const bool svg = size > 0 && data[0] == '<';
  const std::string name = svg ? "icon.svg" : "icon.png";
  WriteInput(name, data, size);
  RgbaImage image;
  if (ReadPictureToFit(name, svg, 48, image).empty()) ReduceToDeskColours(image, true);
  return 0;
}
