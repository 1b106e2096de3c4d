// "Check the Book..." side by side with its anchor, in one run, each pair measured interleaved
// round after round, with the medians, their ratio and the goal:
//   the check of books of 1,000 and 10,000 pages of icons, to the list or the notice it ends
//   with, against a C loop of the same look-ups: for each icon, a stat of its directory and a
//   test that it may be entered, a stat of the program's name and of NAME.COM, NAME.EXE and
//   NAME.BAT in it, then the directories of PATH, until the program is found; the books are
//   the measured book (three icons a page, all running sh in C:\tmp) and one whose every page
//   has a directory of its own, with a program found in it, one found by its .EXE in another
//   case and one found nowhere;
//   while a 10,000-page check of the book of directories runs, the longest time it goes
//   without reading a key (goal: 100 ms), and from an Esc to the desk drawn again (the same in
//   the real window: bench/check_window.sh);
//   the check of an icon whose program line is 64, 256 and 512 KB long, to its list with the
//   box beside it: the growth from 256 to 512 KB, 2 when the time is linear in the line.
// The desks are made in TMPDIR (/tmp by default). Usage: bench/check-measures [ROUNDS]

#include <sys/stat.h>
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
#include "bench/check_books.h"
#include "commands/check_book.h"
#include "platform/headless/headless_backend.h"

namespace iconbook {
namespace {

void Report(const std::string& what, const std::vector<double>& measured,
            const std::string& anchor_name, const std::vector<double>& anchor, double goal) {
  const Spread m = SpreadOf(measured);
  const Spread a = SpreadOf(anchor);
  const double ratio = m.median / a.median;
  std::printf(
      "%-40s %8.1f ms (%.1f-%.1f)  %-10s %8.1f ms (%.1f-%.1f)  ratio %5.2f (goal <= %.1f) %s\n",
      what.c_str(), m.median, m.min, m.max, anchor_name.c_str(), a.median, a.min, a.max, ratio,
      goal, ratio <= goal ? "met" : "MISSED");
}

// The headless backend on the machine's clock, as the window's is: the check reads the keys by
// it. Every key read is timed, and every other one finds Enter waiting, which the check lets
// go and the notice or the list it ends with takes; the read told to find Esc finds Esc.
class TimedBackend : public HeadlessBackend {
 public:
  double MonotonicMilliseconds() override { return Now(); }
  KeyPress NextKey() override {
    reads.push_back(Now());
    if (reads.size() == esc_at_read)
      QueueKey(KeyPress::Named(Key::Esc));
    else if (reads.size() % 2 == 1)
      QueueKey(KeyPress::Named(Key::Enter));
    return HeadlessBackend::NextKey();
  }
  std::vector<double> reads;
  std::size_t esc_at_read = 0;  // from 1; 0 for none
};

// The anchor: the look-ups of each icon, in plain system calls, nothing kept.
bool LookUp(const Anchored& icon, const std::vector<std::string>& path) {
  struct stat info {};
  if (::stat(icon.directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      ::access(icon.directory.c_str(), X_OK) != 0)
    return false;
  for (const char* extension : {"", ".COM", ".EXE", ".BAT"}) {
    const std::string file = icon.directory + "/" + icon.program + extension;
    if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return true;
  }
  for (const std::string& directory : path) {
    const std::string file = directory + "/" + icon.program;
    if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        ::access(file.c_str(), X_OK) == 0)
      return true;
  }
  return false;
}

std::vector<std::string> PathDirectories() {
  std::vector<std::string> directories;
  const char* path = std::getenv("PATH");
  const std::string all = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  for (std::size_t start = 0; start <= all.size();) {
    std::size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    directories.push_back(start == end ? "." : all.substr(start, end - start));
    start = end + 1;
  }
  return directories;
}

void CheckBesideTheLoop(const std::string& what, bool own_directories, int pages, int rounds) {
  std::vector<Anchored> icons;
  const CheckDesk desk(own_directories ? "directories" : "measured", [&](const fs::path& dir) {
    return own_directories ? BookOfDirectories(dir, pages, icons) : MeasuredBook(pages, icons);
  });
  const std::vector<std::string> path = PathDirectories();
  std::vector<double> checks, loops;
  long found = 0;
  for (int r = 0; r < rounds; ++r) {
    TimedBackend backend;
    Session session(backend);
    StartUp(session);
    checks.push_back(Milliseconds([&] { CheckTheBook(session.parts); }));
    loops.push_back(Milliseconds([&] {
      found = 0;
      for (const Anchored& icon : icons) found += LookUp(icon, path) ? 1 : 0;
    }));
  }
  Report(what + ", " + std::to_string(pages) + " pages", checks, "the loop", loops, 1.5);
  // The loop must have looked: in the directories it finds the tool only, as it looks for
  // names in one case.
  if (found != static_cast<long>(own_directories ? icons.size() / 3 : icons.size()))
    std::printf("  the loop found %ld programs of %zu icons\n", found, icons.size());
}

// The longest time between two key reads while a 10,000-page check runs, and from an Esc read
// halfway to the desk drawn again.
void KeysWhileItRuns(int pages, int rounds) {
  std::vector<Anchored> icons;
  const CheckDesk desk("keys",
                       [&](const fs::path& dir) { return BookOfDirectories(dir, pages, icons); });
  std::vector<double> longest, stops;
  std::size_t reads_of_a_check = 0;
  for (int r = 0; r < rounds; ++r) {
    TimedBackend backend;
    Session session(backend);
    StartUp(session);
    const double start = Now();
    CheckTheBook(session.parts);
    double gap = backend.reads.empty() ? Now() - start : backend.reads.front() - start;
    for (std::size_t i = 1; i < backend.reads.size(); ++i)
      gap = std::max(gap, backend.reads[i] - backend.reads[i - 1]);
    longest.push_back(gap);
    reads_of_a_check = backend.reads.size();
  }
  for (int r = 0; r < rounds; ++r) {
    TimedBackend backend;
    backend.esc_at_read = std::max<std::size_t>(1, reads_of_a_check / 2);
    Session session(backend);
    StartUp(session);
    CheckTheBook(session.parts);
    ReloadPage(session);
    stops.push_back(Now() - backend.reads[backend.esc_at_read - 1]);
  }
  const Spread gap = SpreadOf(longest);
  const Spread stop = SpreadOf(stops);
  std::printf("%-40s %8.1f ms (%.1f-%.1f)  goal <= 100 ms %s; %zu reads a check\n",
              ("a key unread, " + std::to_string(pages) + " pages, at most").c_str(), gap.median,
              gap.min, gap.max, gap.max <= 100 ? "met" : "MISSED", reads_of_a_check);
  std::printf("%-40s %8.1f ms (%.1f-%.1f)\n", "Esc halfway to the desk drawn again", stop.median,
              stop.min, stop.max);
}

// The check of one icon whose program line is `kilobytes` long, to its list and the box beside.
void LongLines(int rounds) {
  std::vector<double> times[3];
  const int sizes[] = {64, 256, 512};
  for (int k = 0; k < 3; ++k) {
    std::string line;
    while (line.size() < static_cast<std::size_t>(sizes[k]) * 1024) line += "word /some/long/path ";
    const CheckDesk desk("line", [&](const fs::path&) {
      return "Page\r\n{\r\n" + Icon(0, "no-such-program-x " + line, "C:\\tmp") + "}\r\n";
    });
    for (int r = 0; r < rounds; ++r) {
      TimedBackend backend;
      Session session(backend);
      StartUp(session);
      times[k].push_back(Milliseconds([&] { CheckTheBook(session.parts); }));
    }
  }
  for (int k = 0; k < 3; ++k)
    std::printf("%-40s %8.1f ms (%.1f-%.1f)\n",
                ("a program line of " + std::to_string(sizes[k]) + " KB").c_str(),
                SpreadOf(times[k]).median, SpreadOf(times[k]).min, SpreadOf(times[k]).max);
  const double growth = SpreadOf(times[2]).median / SpreadOf(times[1]).median;
  std::printf("  256 to 512 KB: %.2fx (goal <= 2.5, linear 2) %s\n", growth,
              growth <= 2.5 ? "met" : "MISSED");
}

}  // namespace
}  // namespace iconbook

int main(int argc, char** argv) {
  using namespace iconbook;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  std::printf("medians of %d interleaved rounds (min-max)\n", rounds);
  for (const int pages : {1000, 10000}) {
    CheckBesideTheLoop("check, the measured book", false, pages, rounds);
    CheckBesideTheLoop("check, a directory a page", true, pages, rounds);
  }
  KeysWhileItRuns(10000, rounds);
  LongLines(std::max(1, rounds / 3));
  return 0;
}
