// Big books side by side with what the disk itself costs, and start-up in a crowded desk, in
// one run: each pair is measured interleaved, round after round, and the medians and their
// ratio are printed.
//   page turn (the save and the reload of the next page) against cp of the book, at 1,000,
//   10,000 and 30,000 pages; start-up in a desk of 10,000 files against one of 22 files.
// Usage: bench/book-measures [ROUNDS]   (a Release build; the desk is made in TMPDIR, /tmp by
// default)

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/session.h"
#include "app/startup.h"
#include "book/book_file.h"
#include "desk/desk_drawing.h"
#include "platform/headless/headless_backend.h"
#include "platform/screen.h"

extern char** environ;

namespace iconbook {
namespace {

namespace fs = std::filesystem;

// Three icons a page, as in the book measured when the goals were set: 10,000 pages make
// about 1.4 MB and 240,000 items.
void WriteBook(const fs::path& file, int pages) {
  std::ofstream book(file, std::ios::binary);
  for (int p = 1; p <= pages; ++p) {
    book << "Page " << p << "\r\n{\r\n";
    for (int i = 0; i < 3; ++i)
      book << "terminal.pic\r\n[\r\n"
           << 40 + 150 * i << "\r\n"
           << 60 + 90 * i << "\r\nsh\r\nC:\\tmp\r\n]\r\n";
    book << "}\r\n";
  }
}

// A fresh desk: the sample desk's files, a book of `pages` pages, `extra` more files.
fs::path MakeDesk(const std::string& name, int pages, int extra) {
  const fs::path dir =
      fs::temp_directory_path() / ("iconbook-" + name + "-" + std::to_string(::getpid()));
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

// Runs cp on the book, as a user's shell would.
void CopyTheBook() {
  const char* argv[] = {"cp", "book.dat", "book.copy", nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, "cp", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    std::exit(1);
  int status = 0;
  waitpid(pid, &status, 0);
}

// A flip-button press: the save, the turn, and the main loop's reload of the page.
void TurnOnePage(Session& s) {
  SavePage(s);
  if (TurnPage(s, s.CurrentPage < s.PageCount ? 1 : -1) == Next::ReloadPage) ReloadPage(s);
}

void Report(const std::string& what, const std::string& anchor_name, double anchor, double measured,
            double goal) {
  const double ratio = measured / anchor;
  std::printf("%-34s %8.2f ms   %-22s %8.2f ms   ratio %5.2f (goal <= %.1f) %s\n", what.c_str(),
              measured, anchor_name.c_str(), anchor, ratio, goal, ratio <= goal ? "met" : "MISSED");
}

void PageTurns(int pages, int rounds, HeadlessBackend& backend) {
  const fs::path previous = fs::current_path();
  const fs::path dir = MakeDesk("turns", pages, 0);
  fs::current_path(dir);
  Session session(backend);
  StartUp(session);
  std::vector<double> turns, copies;
  for (int r = 0; r < rounds; ++r) {
    turns.push_back(Milliseconds([&session] { TurnOnePage(session); }));
    copies.push_back(Milliseconds(CopyTheBook));
  }
  char what[64];
  std::snprintf(what, sizeof what, "page turn, %d pages (%.1f MB)", pages,
                static_cast<double>(fs::file_size("book.dat")) / 1e6);
  Report(what, "cp of the book", Median(copies), Median(turns), 2.0);
  fs::current_path(previous);
  fs::remove_all(dir);
}

void StartUpInACrowdedDesk(int rounds, HeadlessBackend& backend) {
  const fs::path previous = fs::current_path();
  const fs::path few = MakeDesk("few", 20, 0);
  const fs::path many = MakeDesk("many", 20, 10000 - 22);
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
  for (const int pages : {1000, 10000, 30000}) PageTurns(pages, rounds, backend);
  StartUpInACrowdedDesk(rounds, backend);
  return 0;
}
