// Every write that replaces a file of the desk is durable in its order: the new bytes are
// written to a scratch file, forced to the disk, renamed over the file, and then the directory
// is forced to the disk, so a power loss at any moment leaves the old file or the new one.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "book/book_file.h"
#include "host/file_calls.h"
#include "host/host_files.h"
#include "tests/test_support.h"

namespace iconbook {
namespace {

bool Names(const TracedFileCall& call, FileCall kind, const std::string& part) {
  return call.call == kind && call.path.find(part) != std::string::npos;
}

// Where the steps of one durable write stand in the trace; npos for a step not found.
struct Steps {
  std::size_t last_write = std::string::npos;
  std::size_t fsync = std::string::npos;
  std::size_t rename = std::string::npos;
  std::size_t directory_fsync = std::string::npos;
};

Steps FindSteps(const std::vector<TracedFileCall>& trace, const std::string& scratch,
                const std::string& target) {
  Steps steps;
  for (std::size_t i = 0; i < trace.size(); ++i) {
    if (Names(trace[i], FileCall::Rename, target) && steps.rename == std::string::npos)
      steps.rename = i;
    if (steps.rename != std::string::npos) {
      if (steps.directory_fsync == std::string::npos && trace[i].call == FileCall::Fsync &&
          trace[i].path == ".")
        steps.directory_fsync = i;
      continue;
    }
    if (Names(trace[i], FileCall::Write, scratch)) steps.last_write = i;
    if (Names(trace[i], FileCall::Fsync, scratch)) steps.fsync = i;
  }
  return steps;
}

class DurableWriteTest : public HeadlessTest {};

TEST_F(DurableWriteTest, ScratchWrittenSyncedRenamedThenTheDirectorySynced) {
  CopyDeskFiles(scratch_.path(), {"jot.mnu", "flipl.pic", "flipr.pic", "terminal.pic"});
  const std::string book =
      "P\r\n{\r\nterminal.pic\r\n[\r\n 40 \r\n 40 \r\nsh\r\nC:\\tmp\r\n]\r\n}\r\n";
  const struct {
    const char* what;
    const char* scratch;  // a part of the scratch file's name
    const char* target;
    std::function<void(Session&)> write;
  } cases[] = {
      {"the page's save after a drag", "junk", "book.dat",
       [](Session& s) {
         s.desk.page.IconRect[1].x = 60;
         SavePage(s);
       }},
      // The drag's undo step and the journal's index, on the disk before the book's rename and
      // their names with the directory's sync after it: one file, which carries the index
      // before the step, under both names.
      {"the undo step of a drag", ".undo1.~~.new-", "undo1.~~",
       [](Session& s) {
         s.desk.page.IconRect[1].x = 60;
         SavePage(s);
       }},
      {"the undo journal's index", ".undo1.~~.new-", "undo.~~",
       [](Session& s) {
         s.desk.page.IconRect[1].x = 60;
         SavePage(s);
       }},
      {"the page number at shutdown", "junk", "cpg.~~", [](Session& s) { Shutdown(s); }},
      {"a new page", "junk", "book.dat",
       [](Session& s) { AppendEmptyPage(s.book, s.desk.page, "New"); }},
      {"the default book", "junk", "book.dat",
       [](Session& s) {
         RemoveFile("book.dat");
         LocatePage(s);
       }},
      {"a whole file of the host", ".notes.new-", "notes",
       [](Session&) { WriteWholeFile("notes", "text\n"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(scratch_.path() / "book.dat", book);
    NewSession();
    StartUp(session());
    TraceFileCalls(true);
    c.write(session());
    const std::vector<TracedFileCall> trace = TakeFileCallTrace();
    TraceFileCalls(false);
    const Steps steps = FindSteps(trace, c.scratch, c.target);
    ASSERT_NE(steps.last_write, std::string::npos) << "the scratch file is never written";
    ASSERT_NE(steps.fsync, std::string::npos) << "the scratch file is never forced to the disk";
    EXPECT_LT(steps.last_write, steps.fsync) << "bytes written after the scratch's fsync";
    ASSERT_NE(steps.rename, std::string::npos) << "nothing is renamed over " << c.target;
    EXPECT_LT(steps.fsync, steps.rename);
    EXPECT_NE(steps.directory_fsync, std::string::npos)
        << "the directory is not forced to the disk after the rename";
    for (const TracedFileCall& call : trace)
      EXPECT_FALSE(call.call == FileCall::Write && call.path == c.target)
          << c.target << " itself is written, so a half write can be left";
  }
}

}  // namespace
}  // namespace iconbook
