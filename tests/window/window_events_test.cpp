// The window's own events as the launcher receives them, on SDL's dummy video driver: SDL's
// events pushed as the desktop would send them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/stop_signals.h"
#include "platform/keys.h"
#include "platform/sdl/sdl_backend.h"

namespace iconbook {
namespace {

// Drives a window from CreateSdlBackend with hand-built SDL events and checks what its reading
// calls return. Push puts an event on SDL's queue, Keys drains the key presses that result, and
// NextDrop hands out the dropped files. The fixture is built anew for each test, so the tests
// share no window.
class WindowEventsTest : public ::testing::Test {
 protected:
  WindowEventsTest() : window_(CreateSdlBackend(std::filesystem::temp_directory_path())) {}

  // Every key waiting, as the launcher's reads take them.
  std::vector<KeyPress> Keys() {
    std::vector<KeyPress> keys;
    // An empty key ends one round, not the collection: further rounds also catch a key that turns
    // up only on a later read.
    for (int reads = 0; reads < 12; ++reads)
      for (KeyPress key = window_->NextKey(); !key.empty(); key = window_->NextKey())
        keys.push_back(key);
    return keys;
  }
  // SDL_PushEvent gives 1 only when the event was queued, 0 when a filter dropped it. A failed
  // assertion here leaves Push, not the calling test.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  std::unique_ptr<SdlWindow> window_;
};

TEST_F(WindowEventsTest, TheWheelGivesANotchForEachStepAndF1ItsKey) {
  const KeyPress up = KeyPress::Named(Key::WheelUp);
  const KeyPress down = KeyPress::Named(Key::WheelDown);
  const struct {
    int x, y;
    bool flipped;
    std::vector<KeyPress> keys;
  } rows[] = {
      {0, -1, false, {down}}, {0, 1, false, {up}},  {0, -3, false, {down, down, down}},
      {1, 0, false, {down}},  {-1, 0, false, {up}}, {0, -1, true, {up}},
      {0, 0, false, {}},
  };
  for (const auto& row : rows) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.x = row.x;
    wheel.wheel.y = row.y;
    // Flipping reverses the sign: y = -1 is WheelDown in the normal direction and WheelUp when
    // flipped.
    wheel.wheel.direction = row.flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    Push(wheel);
    EXPECT_EQ(Keys(), row.keys) << row.x << " " << row.y;
  }
  SDL_Event f1{};
  f1.type = SDL_KEYDOWN;
  f1.key.keysym.sym = SDLK_F1;
  Push(f1);
  EXPECT_EQ(Keys(), std::vector<KeyPress>{KeyPress::Named(Key::F1)});
}

// The window reports a key and the modifiers held, nothing more: a character's key with Ctrl
// comes as a chord of its character (its text never comes), a named key with what was held; the
// keys are bound on the desk.
TEST_F(WindowEventsTest, KeysComeWithTheModifiersHeld) {
  const struct {
    SDL_Keycode sym;
    Uint16 mod;
    std::vector<KeyPress> keys;
  } rows[] = {
      {SDLK_z, KMOD_LCTRL, {KeyPress::Typed(U'z').With(kCtrl)}},
      {SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, {KeyPress::Typed(U'z').With(kCtrl | kShift)}},
      {SDLK_y, KMOD_LCTRL | KMOD_LALT, {KeyPress::Typed(U'y').With(kCtrl | kAlt)}},
      {SDLK_z, KMOD_NONE, {}},
      {SDLK_z, KMOD_LSHIFT, {}},
      {SDLK_PAGEDOWN, KMOD_NONE, {KeyPress::Named(Key::PgDn)}},
      {SDLK_PAGEDOWN, KMOD_RSHIFT, {KeyPress::Named(Key::PgDn).With(kShift)}},
      {SDLK_HOME, KMOD_LCTRL, {KeyPress::Named(Key::Home).With(kCtrl)}},
  };
  for (const auto& row : rows) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = row.sym;
    down.key.keysym.mod = row.mod;
    Push(down);
    const std::vector<KeyPress> keys = Keys();
    EXPECT_EQ(keys, row.keys) << SDL_GetKeyName(row.sym) << " with " << row.mod;
    for (const KeyPress& key : keys) EXPECT_EQ(key.modifiers(), row.keys[0].modifiers());
  }
}

TEST_F(WindowEventsTest, DroppedFilesComeInTheirOrderOnTheScreen) {
  for (const char* path : {"/tmp/a b.txt", "/usr/share/applications/x.desktop"}) {
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    // The receiver of a drop event releases the name with SDL_free, so it must be SDL's own
    // allocation, not the literal.
    drop.drop.file = SDL_strdup(path);
    Push(drop);
  }
  Keys();
  for (const char* path : {"/tmp/a b.txt", "/usr/share/applications/x.desktop"}) {
    const std::optional<DroppedFile> drop = window_->NextDrop();
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->path, path);
    EXPECT_TRUE(0 <= drop->x && drop->x < 640 && 0 <= drop->y && drop->y < 480);
  }
  EXPECT_FALSE(window_->NextDrop());
}

// A press and its release that come together (a quick tap, a synthetic click, a busy machine's
// late look) show one after the other, each new input to the loops, which get a whole pass of
// reads after it before a read may sleep: the loop that saw the release reads on (a pull-down
// opening) and is not put to sleep until some other input comes.
TEST_F(WindowEventsTest, AReleaseThatWaitedBehindItsPressIsNewInputToTheLoops) {
  // With the wake pipe an idle read sleeps with no timeout, as in the launcher.
  window_.reset();
  CatchStopSignals();
  window_ = CreateSdlBackend(std::filesystem::temp_directory_path());
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event click{};
    click.type = type;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 100;
    click.button.y = 8;
    Push(click);
  }
  // Should a read sleep, this wakes it; it comes only after the reads should long be done.
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::atomic<bool> woke{false};
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (done.wait_for(lock, std::chrono::seconds(10), [&] { return finished; })) return;
    woke = true;
    SDL_Event nudge{};
    nudge.type = SDL_MOUSEMOTION;
    nudge.motion.x = 100;
    nudge.motion.y = 8;
    SDL_PushEvent(&nudge);
  });
  int reads = 0;
  while (window_->ReadPointer().buttons == 0) ++reads;
  while (window_->ReadPointer().buttons != 0) ++reads;
  // The rest of the pass that saw the release.
  for (int more = 0; more < 8; ++more) window_->ReadPointer();
  {
    std::lock_guard<std::mutex> lock(mutex);
    finished = true;
  }
  done.notify_one();
  watchdog.join();
  EXPECT_FALSE(woke) << "a read slept after the release, " << reads << " reads in";
}

}  // namespace
}  // namespace iconbook
