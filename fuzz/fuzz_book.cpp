// The book reader, the page load and the save on any book.dat.

#include "base/fatal.h"
#include "book/book_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/channels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace iconbook;
  PrepareScratch();
  ResetSharedState();
  WriteInput("book.dat", data, size);
  try {
    CountPages();
    state.CurrentPage = 1;
    LocatePage();
    LoadPageIcons();
    SavePage();
    ReadBook();
  } catch (const FatalError&) {
    CloseAllChannels();
  }
  return 0;
}
