// jot.mnu as the start reads it, on any menu file.

#include "app/session.h"
#include "base/fatal.h"
#include "desk/desk_drawing.h"
#include "fuzz/fuzz_support.h"
#include "machine/channels.h"

// Takes the menu count from the input, sizes the desk's menu tables by it, and lets ReadMenuFile
// go on from there on the same channel.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace iconbook;
  PrepareScratch();
  WriteInput("jot.mnu", data, size);
  HeadlessBackend backend;
  Session s(backend);
  try {
    OpenChannel(s.console.machine, "jot.mnu", 1, ChannelMode::Input);
    SkipByteOrderMark(s.console.machine, 1);
    s.desk.MenuCount = ReadInteger(s.console.machine, 1);
    // Bounds the tables' memory; a count of -2 would wrap to a huge size in the cast.
    if (s.desk.MenuCount >= 0 && s.desk.MenuCount < 1000) {
      // One extra, so that MenuCount itself is an index: 3 gives 0 to 3.
      const auto count = static_cast<std::size_t>(s.desk.MenuCount) + 1;
      s.desk.MenuText.assign(count, std::vector<std::string>(kMenuItemsMax + 1));
      s.desk.MenuColumn.assign(count, 0);
      s.desk.MenuItemCount.assign(count, 0);
      ReadMenuFile(s.desk, 1);
    }
  } catch (const FatalError&) {
  }
  return 0;
}
