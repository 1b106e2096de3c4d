#include "commands/check_book.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/desk_files.h"
#include "book/kept_book.h"
#include "commands/book_saving.h"
#include "commands/command_parts.h"
#include "console/console.h"
#include "desk/desk.h"
#include "desk/page_shown.h"
#include "desk/top_row_note.h"
#include "dialogs/details_beside.h"
#include "dialogs/list_chooser.h"
#include "dialogs/questions.h"
#include "input/close_request.h"
#include "input/keyboard_clock.h"
#include "machine/channels.h"
#include "runner/icon_check.h"

namespace iconbook {

namespace {

// The look stops to read the keys this often on the window's clock, so that a key is answered
// at once, and after this many pages and icons at the latest, for a clock that moves only when
// it is read (the headless backend's). A book the look gets through sooner is never stopped for.
constexpr double kMsBetweenReads = 10;
constexpr int kStepsBetweenReads = 1024;
// The top row's count is drawn again at most this often: each drawing is shown at the window's
// next frame, and one drawn sooner than a frame after the last would make the read wait.
constexpr double kMsBetweenCounts = 100;

// Keeps the window answering while the book is looked at: Esc, or closing the launcher, stops
// the look; any other key is read and let go (the list that follows takes no key typed before
// it); the top row tells which page the look has reached.
class CheckWatch {
 public:
  explicit CheckWatch(CommandParts& s)
      : s_(s), last_read_ms_(s.console.backend.MonotonicMilliseconds()) {}
  CheckWatch(const CheckWatch&) = delete;
  CheckWatch& operator=(const CheckWatch&) = delete;
  ~CheckWatch() {
    if (counted_ms_) HideTopRowNote(s_.desk);
  }

  // Whether the look goes on.
  bool operator()(int page, int pages) {
    if (++steps_ < kStepsBetweenReads &&
        s_.console.backend.MonotonicMilliseconds() - last_read_ms_ < kMsBetweenReads)
      return true;
    steps_ = 0;
    const double now = s_.console.backend.MonotonicMilliseconds();
    if (!counted_ms_ || now - *counted_ms_ >= kMsBetweenCounts) {
      ShowTopRowNote(s_.desk,
                     U"Checking page " + Digits(page) + U" of " + Digits(pages) + U"; Esc stops");
      counted_ms_ = now;
    }
    bool stopped = false;
    for (;;) {
      // A read with nothing new may sleep until input comes: these must not.
      s_.console.backend.WakeAt(s_.console.backend.MonotonicMilliseconds());
      const KeyPress key = ReadKey(s_.console.input);
      if (key.empty()) break;
      if (key.Is(Key::Esc)) stopped = true;
    }
    last_read_ms_ = s_.console.backend.MonotonicMilliseconds();
    return !stopped && !CloseRequested(s_.console.input);
  }

 private:
  static std::u32string Digits(int number) {
    const std::string digits = std::to_string(number);
    return std::u32string(digits.begin(), digits.end());
  }

  CommandParts& s_;
  int steps_ = 0;  // pages and icons since the last read
  double last_read_ms_;
  std::optional<double> counted_ms_;
};

}  // namespace

Next CheckTheBook(CommandParts& s) {
  Saved(s, [&] { return SavePage(s.book, s.desk.page); });
  std::optional<std::vector<BrokenIcon>> found;
  {
    CheckWatch watch(s);
    found = BrokenIconsOfTheBook(s.checked, s.book, std::ref(watch));
  }
  // Stopped: the page is drawn again, its marks as far as the look went.
  if (!found) return Next::ReloadPage;
  const std::vector<BrokenIcon>& broken = *found;
  if (broken.empty()) {
    ShowNotice(s.console, "Every icon's program, directory and picture were found.");
    // Drawn again, so that a mark this look no longer finds goes.
    return Next::ReloadPage;
  }
  // The list shows where each icon is and what it starts; the box beside it says what is wrong.
  std::vector<std::string> details;
  const int out = FreeChannel(s.console.machine);
  OpenChannel(s.console.machine, kScratchFile, out, ChannelMode::Output);
  for (const BrokenIcon& icon : broken) {
    const std::string place = icon.title + ": " + icon.program;
    WriteLine(s.console.machine, out, place);
    details.push_back(place + ": " + icon.why);
  }
  CloseChannel(s.console.machine, out);
  DetailsBeside beside(s.console, details);
  const ListChoice choice = ChooseEntry(s.console, kScratchFile, &beside);
  if (choice.number == 0) return Next::ReloadPage;
  const BrokenIcon& chosen = broken[static_cast<std::size_t>(choice.number - 1)];
  TurnTo(s.desk, chosen.page);
  s.desk.frame_on_reload = chosen.icon;
  return Next::ReloadPage;
}

}  // namespace iconbook
