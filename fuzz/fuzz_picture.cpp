// The picture loader and drawing on any picture file.

#include "base/fatal.h"
#include "console/console.h"
#include "fuzz/fuzz_support.h"
#include "pictures/picture.h"
#include "video/screen.h"

// Loads the input as a picture and draws it at a place set by the input's size alone.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace iconbook;
  PrepareScratch();
  WriteInput("any.pic", data, size);
  HeadlessBackend backend;
  Console s(backend);
  try {
    LoadPicture("any.pic", s.IconImageBuffer);
    // x runs from -30 to 669, y from -10 to 489, so some draws start at negative coordinates; 1234
    // bytes give 504, 224.
    const int x = static_cast<int>(size % 700) - 30;
    const int y = static_cast<int>(size % 500) - 10;
    PutImage(s.screen, x, y, s.IconImageBuffer, PutMode::Xor);
  } catch (const FatalError&) {
  }
  return 0;
}
