// The field, integer and line readers on any text file.

#include "base/fatal.h"
#include "console/console.h"
#include "fuzz/fuzz_support.h"
#include "machine/channels.h"

// Reads the input back through channel 1 until its end; a FatalError is an accepted way to stop.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace iconbook;
  PrepareScratch();
  WriteInput("fields", data, size);
  HeadlessBackend backend;
  Console s(backend);
  try {
    OpenChannel(s.machine, "fields", 1, ChannelMode::Input);
    // The turn picks the reader: 0 a field, 1 a line, 2 an integer, 3 a field again.
    for (int i = 0; !AtEnd(s.machine, 1); ++i) {
      if (i % 3 == 0) ReadField(s.machine, 1);
      if (i % 3 == 1 && !AtEnd(s.machine, 1)) ReadLine(s.machine, 1);
      if (i % 3 == 2 && !AtEnd(s.machine, 1)) ReadInteger(s.machine, 1);
    }
  } catch (const FatalError&) {
  }
  return 0;
}
