// The field, integer and line readers on any text file.

#include "base/fatal.h"
#include "fuzz/fuzz_support.h"
#include "platform/channels.h"
#include "platform/platform_session.h"

// Feeds the input through channel 1 of a headless session, rotating by i % 3 between a field, a
// line and an integer until the end is reached; a FatalError just ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace iconbook;
  PrepareScratch();
  WriteInput("fields", data, size);
  HeadlessBackend backend;
  PlatformSession s(backend);
  try {
    OpenChannel(s, "fields", 1, ChannelMode::Input);
    for (int i = 0; !AtEnd(s, 1); ++i) {
      if (i % 3 == 0) ReadField(s, 1);
      if (i % 3 == 1 && !AtEnd(s, 1)) ReadLine(s, 1);
      if (i % 3 == 2 && !AtEnd(s, 1)) ReadInteger(s, 1);
    }
  } catch (const FatalError&) {
  }
  return 0;
}
