// Big books side by side with their anchors, in one run: each pair is measured interleaved,
// round after round, and the medians and their ratio are printed with the goal.
//   page turn with nothing changed, against one read of the book; page turn after a drag,
//   against a durable copy of the book (write, fsync, rename, fsync of the directory), on the
//   disk (TMPDIR, /tmp by default) and on /dev/shm; the reading of the book against memchr over
//   its bytes; one keystroke of type to find against grep -i; the listing of "Run..." in a
//   directory of 10,000 files against ls; start-up in a desk of 10,000 files against one of 22
//   files.
// Usage: bench/book-measures [ROUNDS]   (a Release build)

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/session.h"
#include "app/shown_page.h"
#include "app/startup.h"
#include "book/book_file.h"
#include "book/book_index.h"
#include "book/icon_search.h"
#include "book/undo_steps.h"
#include "commands/browser.h"
#include "commands/page_turns.h"
#include "desk/page_shown.h"
#include "machine/dos_path.h"
#include "platform/headless/headless_backend.h"

extern char** environ;

namespace iconbook {
namespace {

namespace fs = std::filesystem;

// Three icons a page, as in the book measured when the goals were set: 10,000 pages make
// about 1.4 MB. The last page's first icon runs a program no other does.
void WriteBook(const fs::path& file, int pages) {
  std::ofstream book(file, std::ios::binary);
  for (int p = 1; p <= pages; ++p) {
    book << "Page " << p << "\r\n{\r\n";
    for (int i = 0; i < 3; ++i)
      book << "terminal.pic\r\n[\r\n"
           << 40 + 150 * i << "\r\n"
           << 60 + 90 * i << "\r\n"
           << (p == pages && i == 0 ? "Needle" : "sh") << "\r\nC:\\tmp\r\n]\r\n";
    book << "}\r\n";
  }
}

// A fresh desk in `base`: the sample desk's files, a book of `pages` pages, `extra` more files.
fs::path MakeDesk(const fs::path& base, const std::string& name, int pages, int extra) {
  const fs::path dir = base / ("iconbook-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(ICONBOOK_DESK_DIR))
    fs::copy_file(entry.path(), dir / entry.path().filename());
  if (pages > 0) WriteBook(dir / "book.dat", pages);
  std::ofstream(dir / "cpg.~~") << "1 \r\n";
  for (int i = 0; i < extra; ++i) std::ofstream(dir / ("file" + std::to_string(i) + ".txt"));
  return dir;
}

double Milliseconds(const std::function<void()>& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string ReadAll(const char* name) {
  std::string bytes;
  const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0) std::exit(1);
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return bytes;
}

// What a careful program pays to replace the book with new bytes of its size.
void DurableCopy() {
  const std::string bytes = ReadAll("book.dat");
  const int fd = ::open("book.copy.new", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename("book.copy.new", "book.copy") != 0)
    std::exit(1);
  const int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(dir);
  ::close(dir);
}

// Runs grep -i on the book as a user's shell would, for a text the book holds once or not.
void Grep(const char* text) {
  const char* argv[] = {"grep", "-i", "-q", text, "book.dat", nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, "grep", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    std::exit(1);
  int status = 0;
  waitpid(pid, &status, 0);
}

// A flip-button press: the save, the turn, and the main loop's reload of the page.
void TurnOnePage(Session& s) {
  SavePage(s);
  if (TurnPage(s.parts, s.desk.page.CurrentPage < s.desk.page.PageCount ? 1 : -1) ==
      Next::ReloadPage)
    ReloadPage(s);
}

void Report(const std::string& what, const std::string& anchor_name, double anchor, double measured,
            double goal, const char* unit = "ms") {
  const double ratio = measured / anchor;
  std::printf("%-44s %9.3f %s  %-26s %9.3f %s  ratio %5.2f (goal <= %.1f) %s\n", what.c_str(),
              measured, unit, anchor_name.c_str(), anchor, unit, ratio, goal,
              ratio <= goal ? "met" : "MISSED");
}

std::string Label(const std::string& what, int pages) {
  return what + ", " + std::to_string(pages) + " pages";
}

struct Desk {
  fs::path previous = fs::current_path();
  fs::path dir;
  Desk(const fs::path& base, int pages) : dir(MakeDesk(base, "turns", pages, 0)) {
    fs::current_path(dir);
  }
  ~Desk() {
    fs::current_path(previous);
    fs::remove_all(dir);
  }
};

void PageTurns(int pages, int rounds, HeadlessBackend& backend) {
  const Desk desk(fs::temp_directory_path(), pages);
  Session session(backend);
  StartUp(session);
  struct stat before {};
  ::stat("book.dat", &before);
  std::vector<double> turns, reads;
  for (int r = 0; r < rounds; ++r) {
    turns.push_back(Milliseconds([&session] { TurnOnePage(session); }));
    reads.push_back(Milliseconds([] { ReadAll("book.dat"); }));
  }
  struct stat after {};
  ::stat("book.dat", &after);
  const bool untouched = before.st_ino == after.st_ino &&
                         before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
                         before.st_mtim.tv_nsec == after.st_mtim.tv_nsec;
  Report(Label("page turn, nothing changed", pages), "one read of the book", Median(reads),
         Median(turns), 1.5);
  std::printf("  book.dat %s by the turns\n", untouched ? "untouched" : "CHANGED");
}

void TurnsAfterADrag(const fs::path& base, const std::string& where, int pages, int rounds,
                     HeadlessBackend& backend) {
  const Desk desk(base, pages);
  Session session(backend);
  StartUp(session);
  std::vector<double> turns, copies;
  for (int r = 0; r < rounds; ++r) {
    turns.push_back(Milliseconds([&session, r] {
      session.desk.page.IconRect[1].x =
          static_cast<std::int16_t>(100 + r % 50);  // the drag's new place
      TurnOnePage(session);
    }));
    copies.push_back(Milliseconds(DurableCopy));
  }
  Report(Label("page turn after a drag, " + where, pages), "durable copy", Median(copies),
         Median(turns), 1.5);
}

// Undo or Redo as the command takes it, less its notice: the page saved first, the step planned
// and written, the page count and the page shown read again.
void TakeOneStep(Session& s, bool undo) {
  SavePage(s);
  StepPlan plan = PlanStep(s.book, undo);
  if (plan.match != StepMatch::Apply || TakePlannedStep(s.book, plan) != BookWrite::Saved)
    std::exit(1);
  SetPageCount(s.desk, CountPages(s.book));
  ReloadPage(s);
}

void UndoAndRedo(const fs::path& base, const std::string& where, int pages, int rounds,
                 HeadlessBackend& backend) {
  const Desk desk(base, pages);
  Session session(backend);
  StartUp(session);
  session.desk.page.IconRect[1].x = 123;  // a drag, saved: the step undone and redone
  SavePage(session);
  std::vector<double> undos, redos, copies;
  for (int r = 0; r < rounds; ++r) {
    undos.push_back(Milliseconds([&session] { TakeOneStep(session, true); }));
    copies.push_back(Milliseconds(DurableCopy));
    redos.push_back(Milliseconds([&session] { TakeOneStep(session, false); }));
  }
  Report(Label("undo of a drag, " + where, pages), "durable copy", Median(copies), Median(undos),
         1.5);
  Report(Label("redo of a drag, " + where, pages), "durable copy", Median(copies), Median(redos),
         1.5);
}

void Reading(int pages, int rounds) {
  const Desk desk(fs::temp_directory_path(), pages);
  const auto bytes = std::make_shared<const std::string>(ReadAll("book.dat"));
  std::vector<double> reads, scans;
  std::size_t spans = 0;
  for (int r = 0; r < rounds; ++r) {
    reads.push_back(Milliseconds([&] { spans = IndexBook(bytes).pages.size(); }));
    scans.push_back(Milliseconds([&] {
      std::size_t lines = 0;
      for (const char* at = bytes->data(); (at = static_cast<const char*>(std::memchr(
                                                at, '\n', bytes->data() + bytes->size() - at)));
           ++at)
        ++lines;
      if (lines == 0) std::exit(1);
    }));
  }
  const double gb_per_s = static_cast<double>(bytes->size()) / (Median(reads) / 1000) / 1e9;
  Report(Label("reading the book", pages), "memchr over its bytes", Median(scans), Median(reads),
         4.0);
  std::printf("  %.2f GB/s (goal >= 1); the index holds %zu bytes a page, the file %zu\n", gb_per_s,
              sizeof(PageSpan), bytes->size() / spans);
}

void TypeToFind(int pages, int rounds, HeadlessBackend& backend) {
  const Desk desk(fs::temp_directory_path(), pages);
  Session session(backend);
  StartUp(session);
  const double first =
      Milliseconds([&] { FindIconByProgram(session.book, session.desk.page, "needle", 1); });
  for (const char* text : {"zzzz", "needle"}) {
    std::vector<double> keys, greps;
    for (int r = 0; r < rounds; ++r) {
      keys.push_back(
          Milliseconds([&] { FindIconByProgram(session.book, session.desk.page, text, 1); }));
      greps.push_back(Milliseconds([text] { Grep(text); }));
    }
    Report(Label(std::string("a keystroke of find, ") +
                     (text[0] == 'z' ? "no match" : "match on the last page"),
                 pages),
           "grep -i", Median(greps), Median(keys), 1.0);
  }
  std::printf("  the first keystroke after the start: %.3f ms\n", first);
  // The first keystroke of each start, against grep -i of the same text: one the book lacks, and
  // one that stands in every page (its pictures' name) but in no program line, which the search
  // of the bytes gives up on for the index.
  for (const char* text : {"zzzz", "terminal"}) {
    std::vector<double> firsts, greps;
    for (int r = 0; r < rounds; ++r) {
      Session fresh(backend);
      StartUp(fresh);
      firsts.push_back(
          Milliseconds([&] { FindIconByProgram(fresh.book, fresh.desk.page, text, 1); }));
      greps.push_back(Milliseconds([text] { Grep(text); }));
    }
    Report(Label(std::string("the first keystroke of a start, ") +
                     (text[0] == 'z' ? "no match" : "in every picture"),
                 pages),
           "grep -i", Median(greps), Median(firsts), 1.0);
  }
}

// Runs ls on the directory, as a user's shell would, its output thrown away.
void List(const std::string& directory) {
  const char* argv[] = {"ls", directory.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  if (posix_spawnp(&pid, "ls", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
    std::exit(1);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
}

void RunListing(int files, int rounds, HeadlessBackend& backend) {
  const Desk desk(fs::temp_directory_path(), 1);
  const fs::path many = desk.dir / "many";
  fs::create_directory(many);
  for (int i = 0; i < files; ++i)
    std::ofstream(many / ("program" + std::to_string(i) + (i % 10 == 0 ? ".exe" : ".txt")));
  for (int i = 0; i < 20; ++i) fs::create_directory(many / ("dir" + std::to_string(i)));
  Session session(backend);
  const std::string dos = DosPathOf(many.string());
  std::vector<double> lists, ls;
  for (int r = 0; r < rounds; ++r) {
    lists.push_back(Milliseconds([&] { ListDirectory(session.parts, dos); }));
    ls.push_back(Milliseconds([&] { List(many.string()); }));
  }
  Report("the listing of Run..., " + std::to_string(files) + " files", "ls", Median(ls),
         Median(lists), 1.5);
}

void StartUpInACrowdedDesk(int rounds, HeadlessBackend& backend) {
  const fs::path previous = fs::current_path();
  const fs::path few = MakeDesk(fs::temp_directory_path(), "few", 20, 0);
  const fs::path many = MakeDesk(fs::temp_directory_path(), "many", 20, 10000 - 22);
  const auto files = [](const fs::path& dir) {
    return std::distance(fs::directory_iterator(dir), fs::directory_iterator{});
  };
  const auto start_in = [&](const fs::path& dir) {
    fs::current_path(dir);
    return Milliseconds([&] {
      Session session(backend);
      StartUp(session);
    });
  };
  std::vector<double> in_few, in_many;
  for (int r = 0; r < rounds; ++r) {
    in_few.push_back(start_in(few));
    in_many.push_back(start_in(many));
  }
  Report("start-up, desk of " + std::to_string(files(many)) + " files",
         std::to_string(files(few)) + " files", Median(in_few), Median(in_many), 1.2);
  fs::current_path(previous);
  fs::remove_all(few);
  fs::remove_all(many);
}

}  // namespace
}  // namespace iconbook

int main(int argc, char** argv) {
  using namespace iconbook;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  HeadlessBackend backend;
  std::printf("medians of %d interleaved rounds\n", rounds);
  for (const int pages : {10000, 30000}) PageTurns(pages, rounds, backend);
  for (const int pages : {10000, 30000}) {
    TurnsAfterADrag(fs::temp_directory_path(), "on disk", pages, rounds, backend);
    TurnsAfterADrag("/dev/shm", "on /dev/shm", pages, rounds, backend);
  }
  for (const int pages : {10000, 30000}) {
    UndoAndRedo(fs::temp_directory_path(), "on disk", pages, rounds, backend);
    UndoAndRedo("/dev/shm", "on /dev/shm", pages, rounds, backend);
  }
  Reading(30000, rounds);
  TypeToFind(30000, rounds, backend);
  RunListing(10000, rounds, backend);
  StartUpInACrowdedDesk(rounds, backend);
  return 0;
}
