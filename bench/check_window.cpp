// Check the Book... in the real window (SDL, on the X server of DISPLAY): the check of a book of
// 10,000 pages, each with a directory of its own (bench/check_books.h), first to its end, then
// with Esc pressed at a moment drawn at random while it runs. Prints the longest time the
// check went without reading the window's input, and from the Esc to the check's end and to
// the desk drawn again; the goal for both is 100 ms.
// Usage: bench/check_window.sh BUILD_DIR, which starts Xvfb; or check-window [ROUNDS]

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>

#include "app/main_loop.h"
#include "app/session.h"
#include "app/startup.h"
#include "bench/check_books.h"
#include "commands/check_book.h"
#include "platform/sdl/sdl_backend.h"

namespace iconbook {
namespace {

// The window, its key reads timed. What the window does not give, every other read finds
// Enter, which the check lets go and the notice or the list it ends with takes.
class TimedWindow : public Backend {
 public:
  explicit TimedWindow(SdlWindow& window) : window_(window) {}
  void AttachScreen(Framebuffer* screen) override { window_.AttachScreen(screen); }
  PointerStatus ReadPointer() override { return window_.ReadPointer(); }
  void MovePointerTo(int x, int y) override { window_.MovePointerTo(x, y); }
  void SetPointerVisible(bool visible) override { window_.SetPointerVisible(visible); }
  KeyPress NextKey() override {
    reads.push_back(Now());
    const KeyPress key = window_.NextKey();
    if (!key.empty()) return key;
    return reads.size() % 2 == 1 ? KeyPress::Named(Key::Enter) : KeyPress();
  }
  // Only the dialogs that follow the check drop the keys typed before them.
  void DiscardKeys() override {
    dialog_opened = true;
    window_.DiscardKeys();
  }
  double MillisecondsSinceMidnight() override { return window_.MillisecondsSinceMidnight(); }
  double MonotonicMilliseconds() override { return window_.MonotonicMilliseconds(); }
  void WakeAt(double monotonic_ms) override { window_.WakeAt(monotonic_ms); }
  void ShowNow() override { window_.ShowNow(); }
  void SetDisplayVisible(bool visible) override { window_.SetDisplayVisible(visible); }
  void SetCaption(const std::string& caption) override { window_.SetCaption(caption); }
  std::string RunShell() override { return window_.RunShell(); }
  bool CloseRequested() const override { return window_.CloseRequested(); }

  std::vector<double> reads;
  bool dialog_opened = false;

 private:
  SdlWindow& window_;
};

// The longest time without a read, from `start`.
double LongestUnread(double start, const std::vector<double>& reads) {
  double longest = reads.empty() ? Now() - start : reads.front() - start;
  for (std::size_t i = 1; i < reads.size(); ++i)
    longest = std::max(longest, reads[i] - reads[i - 1]);
  return longest;
}

void PressEsc() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = SDLK_ESCAPE;
  event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_PushEvent(&event);
}

}  // namespace
}  // namespace iconbook

int main(int argc, char** argv) {
  using namespace iconbook;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  constexpr int kPages = 10000;
  std::vector<Anchored> icons;
  const CheckDesk desk("window",
                       [&](const fs::path& dir) { return BookOfDirectories(dir, kPages, icons); });
  const std::unique_ptr<SdlWindow> window = CreateSdlBackend(".");
  std::vector<double> whole, unread, to_stop, to_desk;
  std::mt19937 random(35);
  int not_stopped = 0;
  for (int r = 0; r < rounds; ++r) {
    {
      window->BeginStart();
      TimedWindow timed(*window);
      Session session(timed);
      StartUp(session);
      const double start = Now();
      CheckTheBook(session.parts);
      whole.push_back(Now() - start);
      unread.push_back(LongestUnread(start, timed.reads));
    }
    {
      window->BeginStart();
      TimedWindow timed(*window);
      Session session(timed);
      StartUp(session);
      // Pressed somewhere in the middle three fifths of a check.
      const double after =
          std::uniform_real_distribution<double>(0.2, 0.8)(random) * SpreadOf(whole).median;
      const double start = Now();
      double pressed = 0;
      std::thread presser([&] {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(after));
        pressed = Now();
        PressEsc();
      });
      CheckTheBook(session.parts);
      const double stopped = Now();
      ReloadPage(session);
      const double drawn = Now();
      presser.join();
      if (timed.dialog_opened) {
        ++not_stopped;
        continue;
      }
      unread.push_back(LongestUnread(start, timed.reads));
      to_stop.push_back(stopped - pressed);
      to_desk.push_back(drawn - pressed);
    }
  }
  const auto print = [](const char* what, const std::vector<double>& values, const char* goal) {
    if (values.empty()) return std::printf("%-44s none\n", what), void();
    const Spread s = SpreadOf(values);
    std::printf("%-44s %7.1f ms (%.1f-%.1f)%s\n", what, s.median, s.min, s.max, goal);
  };
  std::printf("the window, %d pages of their own directories, %d rounds\n", kPages, rounds);
  print("the whole check, to its list", whole, "");
  print("the longest time without reading input", unread, "  goal <= 100 ms");
  print("from Esc to the check stopped", to_stop, "  goal <= 100 ms");
  print("from Esc to the desk drawn again", to_desk, "");
  if (not_stopped > 0) std::printf("  %d Esc came after the check had ended\n", not_stopped);
  return 0;
}
