// A faulty disk during one whole session: each file call of the session in turn, of every
// kind, fails with an I/O error. The run may end with a report, but book.dat is always a whole
// book holding every page the user had, and the next start loads it.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/menu_locator.h"
#include "app/session.h"
#include "app/startup.h"
#include "book/book_file.h"
#include "host/file_calls.h"
#include "platform/headless/script.h"
#include "platform/screen.h"
#include "tests/book_commands_fixture.h"

namespace iconbook {
namespace {

std::string Page(const std::string& title, const std::string& icons = "") {
  return title + "\r\n{\r\n" + icons + "}\r\n";
}
std::string Icon(const std::string& picture, int x, int y) {
  return picture + "\r\n[\r\n " + std::to_string(x) + " \r\n " + std::to_string(y) +
         " \r\nprog\r\nC:\\tmp\r\n]\r\n";
}

const std::string kBook =
    Page("P1", Icon("terminal.pic", 100, 100) + Icon("editor.pic", 300, 200)) +
    Page("P2", Icon("music.pic", 40, 40)) + Page("P3") + Page("Spare");

// Drag an icon, flip to the next page, add a page, remove the page Spare, close the window.
const std::string kSession =
    std::string("move 110 110\npress right\nmove 200 150\nmove 300 200\nrelease right\n") +
    kSettle + "click 260 8\n" + kSettle + "choose Page | Add a Page\nwait 0.1\n" + Answer("New") +
    kClickYes + kSettle + "choose Page | Remove a Page\nwait 0.1\n" + Pick(4) + kClickRemoveOkay +
    kSettle + "close\n" + kSettle;

struct Outcome {
  std::string report;  // "" when the session ended normally
  std::vector<long> calls;
};

class FileFaultTest : public BookCommandsTest {
 protected:
  // Hundreds of sessions sync their files: on a memory file system when there is one, so the
  // sweep takes seconds instead of a minute.
  FileFaultTest() {
    namespace fs = std::filesystem;
    if (!fs::is_directory("/dev/shm")) return;
    desk_ = fs::path("/dev/shm") / scratch_.path().filename();
    fs::create_directories(desk_);
    fs::current_path(desk_);
  }
  ~FileFaultTest() override {
    if (desk_.empty()) return;
    std::filesystem::current_path(scratch_.path());
    std::filesystem::remove_all(desk_);
  }
  void MakeDesk(const std::string& book) {
    const std::filesystem::path dir = desk_.empty() ? scratch_.path() : desk_;
    CopyDeskFiles(dir, kDeskFiles);
    WriteFile(dir / "book.dat", book);
    WriteFile(dir / "cpg.~~", "1 \r\n");
  }
  // One launcher run from a fresh process, the fault set just before it starts.
  Outcome Run(const std::string& script, std::optional<FileCallFault> fault) {
    HeadlessBackend backend;
    // Its end, which closes what the run left open, comes once the fault is cleared, as the
    // next start of a process would.
    auto start = std::make_unique<Session>(backend);
    Session& s = *start;
    SetGraphicsMode(s);
    ScriptPlayer player("session", ParseScript("session", script), DeskMenuLocator(s));
    backend.set_driver([&player](HeadlessBackend& b) { player(b); });
    Outcome outcome;
    SetFileCallFault(fault);
    try {
      StartUp(s);
      MainLoop(s);
      Shutdown(s);
    } catch (const FatalError& error) {
      outcome.report = error.what();
    } catch (const ScriptExhausted&) {
      outcome.report = "(the session did not end)";
    }
    for (const FileCall call : kEveryFileCall) outcome.calls.push_back(FileCallsMade(call));
    SetFileCallFault(std::nullopt);
    backend.set_driver(nullptr);
    start.reset();
    return outcome;
  }

  // The titles of the book's pages and their numbers of icons, as the next start reads them.
  std::vector<std::string> PagesOfTheBook() {
    std::vector<std::string> pages;
    const Book book = ReadBook();
    for (const PagePlace& page : book.pages)
      pages.push_back(TitleOf(book, page) + "/" + std::to_string(page.icons.size()));
    return pages;
  }

  std::filesystem::path desk_;
};

TEST_F(FileFaultTest, AnErrorAtAnyFileCallOfASessionKeepsTheWholeBook) {
  const std::vector<std::string> pages = {"P1/2", "P2/1", "P3/0"};
  const std::vector<std::string> after_session = {"P1/2", "P2/1", "P3/0", "New/0"};
  MakeDesk(kBook);
  const Outcome clean = Run(kSession, std::nullopt);
  ASSERT_EQ(clean.report, "");
  ASSERT_EQ(PagesOfTheBook(), after_session);

  int points = 0;
  for (std::size_t kind = 0; kind < std::size(kEveryFileCall); ++kind) {
    const FileCall call = kEveryFileCall[kind];
    for (long nth = 1; nth <= clean.calls[kind]; ++nth, ++points) {
      SCOPED_TRACE(std::string(FileCallName(call)) + " call " + std::to_string(nth));
      MakeDesk(kBook);
      const Outcome faulty = Run(kSession, FileCallFault{call, nth, EIO});
      // The page the session adds may be missing, and the page it removes may be left.
      std::vector<std::string> found = PagesOfTheBook();
      for (const char* optional : {"New/0", "Spare/0"})
        if (!found.empty() && found.back() == optional) found.pop_back();
      EXPECT_EQ(found, pages) << faulty.report;
      // The next start loads it, and ends well.
      EXPECT_EQ(Run("close\n", std::nullopt).report, "");
    }
  }
  std::string counts;
  for (std::size_t kind = 0; kind < std::size(kEveryFileCall); ++kind)
    counts += std::string(" ") + FileCallName(kEveryFileCall[kind]) + " " +
              std::to_string(clean.calls[kind]) + ",";
  std::printf("%d injection points of %zu kinds:%s\n", points, std::size(kEveryFileCall),
              counts.c_str());
}

}  // namespace
}  // namespace iconbook
