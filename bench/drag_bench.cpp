// What a drag move costs: only the icon's old and new places are drawn, so the cost must not
// grow with the number of icons on the page.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/session.h"
#include "app/startup.h"
#include "desk/drag.h"
#include "platform/headless/headless_backend.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

void BM_DragMoves(benchmark::State& bench) {
  const int icons = static_cast<int>(bench.range(0));
  const fs::path previous = fs::current_path();
  const fs::path dir =
      fs::temp_directory_path() / ("iconbook-drag-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(ICONBOOK_DESK_DIR))
    fs::copy_file(entry.path(), dir / entry.path().filename(),
                  fs::copy_options::overwrite_existing);
  {
    std::ofstream book(dir / "book.dat", std::ios::binary);
    book << "P\r\n{\r\n";
    for (int i = 0; i < icons; ++i)
      book << "music.pic\r\n[\r\n"
           << (i * 37) % 600 << "\r\n"
           << 20 + (i * 53) % 420 << "\r\np\r\nd\r\n]\r\n";
    book << "}\r\n";
  }
  fs::current_path(dir);
  HeadlessBackend backend;
  Session s(backend);
  StartUp(s);
  constexpr int kMoves = 200;
  for (auto _ : bench) {
    // The drag follows a pointer that moves a pixel every few reads, then lets go.
    int reads = 0;
    backend.SetPointer(s.desk.page.IconRect[1].x + 5, s.desk.page.IconRect[1].y + 5);
    backend.SetButtons(2);
    backend.set_driver([&reads](HeadlessBackend& b) {
      ++reads;
      if (reads % 4 == 0) b.SetPointer(b.status().x + ((reads / 4) % 2 ? 1 : -1), b.status().y);
      if (reads >= 4 * kMoves) b.SetButtons(0);
    });
    DragIcon(s.desk);
  }
  bench.SetItemsProcessed(bench.iterations() * kMoves);
  backend.set_driver(nullptr);
  fs::current_path(previous);
  fs::remove_all(dir);
}
BENCHMARK(BM_DragMoves)->Arg(5)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace iconbook
