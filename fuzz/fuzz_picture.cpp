// The picture loader and drawing on any picture file.

#include "base/fatal.h"
#include "fuzz/fuzz_support.h"
#include "platform/picture.h"
#include "platform/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace iconbook;
  PrepareScratch();
  WriteInput("any.pic", data, size);
  try {
    LoadPicture("any.pic", state.IconImageBuffer);
    PutImage(size % 700 - 30, size % 500 - 10, state.IconImageBuffer, PutMode::Xor);
  } catch (const FatalError&) {
  }
  return 0;
}
