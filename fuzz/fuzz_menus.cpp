// jot.mnu as the start reads it, on any menu file.

#include "base/fatal.h"
#include "desk/desk_drawing.h"
#include "desk/desk_session.h"
#include "fuzz/fuzz_support.h"
#include "machine/channels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace iconbook;
  PrepareScratch();
  WriteInput("jot.mnu", data, size);
  HeadlessBackend backend;
  DeskSession s(backend);
  try {
    OpenChannel(s.machine, "jot.mnu", 1, ChannelMode::Input);
    SkipByteOrderMark(s.machine, 1);
    s.MenuCount = ReadInteger(s.machine, 1);
    if (s.MenuCount >= 0 && s.MenuCount < 1000) {
      const auto count = static_cast<std::size_t>(s.MenuCount) + 1;
      s.MenuText.assign(count, std::vector<std::string>(kMenuItemsMax + 1));
      s.MenuColumn.assign(count, 0);
      s.MenuItemCount.assign(count, 0);
      ReadMenuFile(s, 1);
    }
  } catch (const FatalError&) {
  }
  return 0;
}
