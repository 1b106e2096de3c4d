// The notes the launcher keeps in the desk: the page number (cpg.~~) and the notices for the
// next start (notice.~~), on any file.

#include "app/session.h"
#include "app/startup.h"
#include "base/fatal.h"
#include "fuzz/fuzz_support.h"
#include "runner/pending_notice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace iconbook;
  PrepareScratch();
  WriteInput("cpg.~~", data, size);
  WriteInput(kPendingNoticeFile, data, size);
  HeadlessBackend backend;
  Session s(backend);
  try {
    ReadCurrentPage(s);
  } catch (const FatalError&) {
  }
  TakePendingNotices();
  return 0;
}
