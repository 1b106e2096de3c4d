// The book reader, the page load and the save on any book.dat.

#include "base/fatal.h"
#include "book/book_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/platform_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace iconbook;
  PrepareScratch();
  WriteInput("book.dat", data, size);
  HeadlessBackend backend;
  PlatformSession s(backend);
  try {
    CountPages(s);
    s.CurrentPage = 1;
    LocatePage(s);
    LoadPageIcons(s);
    SavePage(s);
    ReadBook();
  } catch (const FatalError&) {
  }
  return 0;
}
