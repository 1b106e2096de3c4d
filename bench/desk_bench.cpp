// How long the launcher takes for what a user waits on: start-up and a page turn.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/session.h"
#include "app/shown_page.h"
#include "app/startup.h"
#include "book/book_file.h"
#include "book/icon_search.h"
#include "desk/desk_drawing.h"
#include "platform/headless/headless_backend.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

// A desk of `pages` pages with `icons` icons each, in a fresh directory made current.
class BenchDesk {
 public:
  BenchDesk(int pages, int icons) : previous_(fs::current_path()) {
    dir_ = fs::temp_directory_path() / ("iconbook-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    for (const auto& entry : fs::directory_iterator(ICONBOOK_DESK_DIR))
      fs::copy_file(entry.path(), dir_ / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    std::ofstream book(dir_ / "book.dat", std::ios::binary);
    for (int p = 1; p <= pages; ++p) {
      book << "Page " << p << "\r\n{\r\n";
      for (int i = 0; i < icons; ++i)
        book << "terminal.pic\r\n[\r\n"
             << (i * 37) % 600 << "\r\n"
             << 20 + (i * 53) % 420 << "\r\nsh\r\nC:\\tmp\r\n]\r\n";
      book << "}\r\n";
    }
    book.close();
    fs::current_path(dir_);
  }
  ~BenchDesk() {
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }

  HeadlessBackend& backend() { return backend_; }

 private:
  fs::path previous_;
  fs::path dir_;
  HeadlessBackend backend_;
};

void BM_StartUp(benchmark::State& bench) {
  BenchDesk desk(20, 12);
  for (auto _ : bench) {
    Session s(desk.backend());
    StartUp(s);
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMicrosecond);

// What a flip-button press costs: the save, then the reload and redraw of the next page.
void BM_PageTurn(benchmark::State& bench) {
  BenchDesk desk(20, static_cast<int>(bench.range(0)));
  Session s(desk.backend());
  StartUp(s);
  int step = 1;
  for (auto _ : bench) {
    SavePage(s);
    if (s.desk.page.CurrentPage + step < 1 ||
        s.desk.page.CurrentPage + step > s.desk.page.PageCount)
      step = -step;
    s.desk.page.CurrentPage = static_cast<std::int16_t>(s.desk.page.CurrentPage + step);
    LocatePage(s);
    DrawDesk(s.desk);
    LoadPageIcons(s);
    DrawIcons(s.desk);
  }
}
BENCHMARK(BM_PageTurn)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);

// One keystroke of type to find at its dearest: about 1,860 programs, the only match the last
// icon of the last page, searched from page 1.
void BM_FindAcrossTheBook(benchmark::State& bench) {
  BenchDesk desk(186, 10);
  {
    std::ofstream book("book.dat", std::ios::binary | std::ios::app);
    book << "Last\r\n{\r\nterminal.pic\r\n[\r\n40\r\n40\r\nneedle\r\nC:\\tmp\r\n]\r\n}\r\n";
  }
  Session s(desk.backend());
  StartUp(s);
  for (auto _ : bench)
    benchmark::DoNotOptimize(FindIconByProgram(s.book, s.desk.page, "NEEDLE", 1));
}
BENCHMARK(BM_FindAcrossTheBook)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace iconbook
