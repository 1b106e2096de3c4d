// The field, integer and line readers on any text file.

#include "base/fatal.h"
#include "fuzz/fuzz_support.h"
#include "platform/channels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace iconbook;
  PrepareScratch();
  WriteInput("fields", data, size);
  try {
    OpenChannel("fields", 1, ChannelMode::Input);
    for (int i = 0; !AtEnd(1); ++i) {
      if (i % 3 == 0) ReadField(1);
      if (i % 3 == 1 && !AtEnd(1)) ReadLine(1);
      if (i % 3 == 2 && !AtEnd(1)) ReadInteger(1);
    }
  } catch (const FatalError&) {
  }
  CloseAllChannels();
  return 0;
}
