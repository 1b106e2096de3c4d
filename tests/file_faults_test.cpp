// A faulty disk: each file call in turn, of every kind, fails with an I/O error, during a whole
// session of the launcher, while the runner carries out execute.bat, while an import writes
// its pages and pictures, and while a new desk is filled from the sample. The work may end
// with a report, but the book is always whole, holding every page the user had, and the next
// start works.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/launcher.h"
#include "app/main_loop.h"
#include "app/menu_locator.h"
#include "app/session.h"
#include "app/startup.h"
#include "book/book_file.h"
#include "book/kept_book.h"
#include "commands/import_applications.h"
#include "host/file_calls.h"
#include "machine/dos_path.h"
#include "pictures/picture.h"
#include "platform/headless/script.h"
#include "runner/execute_form.h"
#include "runner/program_runner.h"
#include "runner/relaunch_cycle.h"
#include "tests/book_commands_fixture.h"
#include "tests/desktop_fixture.h"
#include "tests/fault_sweep.h"
#include "video/screen.h"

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
    kClickYes + kSettle + "choose Page | Remove a Page\nwait 0.1\n" + PickFromTop(4) +
    kClickRemoveOkay + kSettle + "close\n" + kSettle;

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
    SetGraphicsMode(s.console.screen, s.console.backend);
    ScriptPlayer player("session", ParseScript("session", script), DeskMenuLocator(s.desk));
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

// Where the sweeps below keep their desks: hundreds of runs sync their files, so on a memory
// file system when there is one.
fs::path SweepDirectory(const ScratchDirectory& scratch, const std::string& name) {
  return (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : scratch.path()) /
         (scratch.path().filename().string() + "-" + name);
}

// The runner, once the launcher has ended: it reads execute.bat, runs what it names in its
// directory and keeps a notice of what could not run. Whatever fails, it ends back in the desk
// or with a report, and a notice it kept is whole lines.
TEST(RunnerFaultTest, TheRunnerEndsInTheDeskAndKeepsWholeNotices) {
  ScratchDirectory scratch;
  const fs::path desk = SweepDirectory(scratch, "desk");
  const fs::path work = SweepDirectory(scratch, "work");
  const std::string work_dos = DosPathOf(work.string());
  const auto launch = [&](const std::string& line) {
    WriteFile(desk / "execute.bat", "@echo off\r\ncd " + work_dos + "\r\n" + line + "\r\ncd " +
                                        DosPathOf(desk.string()) + "\r\njot.bat\r\n");
  };
  RunSettings settings;
  settings.desk = DeskDirectory(desk.string());
  FileCallSweep sweep;
  sweep.prepare = [&] {
    fs::current_path(scratch.path());
    fs::remove_all(desk);
    fs::remove_all(work);
    fs::create_directories(desk);
    fs::create_directories(work);
    WriteFile(work / "tool", "#!/bin/sh\ntouch ran\n");
    fs::permissions(work / "tool", fs::perms::owner_all);
    fs::current_path(desk);
  };
  sweep.work = [&] {
    return ReportOfRun([&] {
      for (const char* line : {"tool", "no-such-program-here"}) {
        launch(line);
        RunExecuteBat(ReadExecuteForm(), settings);
      }
    });
  };
  sweep.check = [&](const std::string& report) {
    if (report.empty()) {
      EXPECT_EQ(fs::current_path(), desk);
    }
    if (fs::exists(desk / "notice.~~")) {
      const std::string notices = ReadFile(desk / "notice.~~");
      EXPECT_TRUE(notices.empty() || notices.ends_with("\r\n")) << notices;
    }
  };
  EXPECT_GT(SweepFileCalls(sweep), 20);
  fs::current_path(scratch.path());
  fs::remove_all(desk);
  fs::remove_all(work);
}

// An import writes its pictures and then its pages in one rewrite: afterwards the book holds
// the pages it had, with all the new pages or none, and every picture there loads whole.
TEST(ImportFaultTest, TheBookGetsAllTheNewPagesOrNoneAndNoHalfPicture) {
  ScratchDirectory scratch;
  FixtureDesktop desktop(scratch.path() / "desktop");
  desktop.Entry("sys1", "editor.desktop",
                "Name=Editor\nExec=editor %F\nIcon=editor-icon\nCategories=Development;");
  desktop.PngIcon("editor-icon", 48, {200, 40, 40});
  desktop.Entry("sys2", "paint.desktop",
                "Name=Paint\nExec=paint\nIcon=paint-icon\nCategories=Graphics;");
  desktop.SvgIcon("paint-icon", "#2040c0");
  desktop.Entry("sys2", "plain.desktop", "Name=Plain\nExec=plain\nCategories=Graphics;");
  const fs::path desk = SweepDirectory(scratch, "desk");
  const std::string book = "Mine\r\n{\r\n}\r\n";
  std::vector<std::string> titles;
  ImportPlan planned;
  FileCallSweep sweep;
  sweep.prepare = [&] {
    fs::current_path(scratch.path());
    fs::remove_all(desk);
    fs::create_directories(desk);
    WriteFile(desk / "book.dat", book);
    fs::current_path(desk);
  };
  sweep.prepare();
  planned = PlanImport();
  ASSERT_EQ(planned.icon_count, 3);
  for (const ImportedPage& page : planned.pages) titles.push_back(page.title);
  sweep.work = [&] {
    return ReportOfRun([&] {
      HeadlessBackend backend;
      Session s(backend);
      ImportPlan plan = planned;
      std::vector<std::string> pictures;
      WriteImport(s.parts, plan, pictures);
    });
  };
  sweep.check = [&](const std::string& report) {
    const Book read = ReadBook();
    std::vector<std::string> pages;
    for (const PagePlace& page : read.pages) pages.push_back(TitleOf(read, page));
    std::vector<std::string> all = {"Mine"};
    all.insert(all.end(), titles.begin(), titles.end());
    EXPECT_TRUE(pages == std::vector<std::string>{"Mine"} || pages == all) << report;
    HeadlessBackend backend;
    Console s(backend);
    for (const auto& entry : fs::directory_iterator(desk)) {
      if (entry.path().extension() != ".pic") continue;
      EXPECT_FALSE(TryLoadPicture(entry.path().filename().string(), s.IconImageBuffer))
          << entry.path() << " after: " << report;
    }
  };
  EXPECT_GT(SweepFileCalls(sweep), 20);
  fs::current_path(scratch.path());
  fs::remove_all(desk);
}

// A new desk filled from the sample: the start may fail with a report, but the next start, on
// a sound disk, starts on a desk that works, its book whole.
TEST(NewDeskFaultTest, AFaultWhileANewDeskIsFilledLeavesADeskThatStarts) {
  ScratchDirectory scratch;
  const fs::path desk = SweepDirectory(scratch, "new");
  CycleOptions fill;
  fill.desk = DeskDirectory(desk.string());
  fill.sample_desk = ICONBOOK_DESK_DIR;
  fill.start_limit = 1;
  // The launcher's own file calls are swept above; here only the filling.
  fill.run_launcher = [](std::size_t) { return 0; };
  CycleOptions next = fill;
  next.run_launcher = [](std::size_t) {
    HeadlessBackend backend;
    Session s(backend);
    ScriptPlayer player("next", ParseScript("next", "wait 0.1\nclose\n"), DeskMenuLocator(s.desk));
    backend.set_driver([&player](HeadlessBackend& b) { player(b); });
    RunLauncher(s);
    return 0;
  };
  FileCallSweep sweep;
  sweep.prepare = [&] {
    fs::current_path(scratch.path());
    fs::remove_all(desk);
  };
  sweep.work = [&] { return ReportOfRun([&] { RunRelaunchCycle(fill); }); };
  sweep.check = [&](const std::string& report) {
    fs::current_path(scratch.path());
    int status = -1;
    EXPECT_EQ(ReportOfRun([&] { status = RunRelaunchCycle(next); }), "") << "after: " << report;
    EXPECT_EQ(status, 0);
    fs::current_path(desk);
    EXPECT_GE(ReadBook().pages.size(), 1u) << "after: " << report;
    fs::current_path(scratch.path());
  };
  EXPECT_GT(SweepFileCalls(sweep), 50);
  fs::remove_all(desk);
}

}  // namespace
}  // namespace iconbook
