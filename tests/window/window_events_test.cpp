// The window's own events as the launcher receives them, on SDL's dummy video driver: SDL's
// events pushed as the desktop would send them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/sdl/sdl_backend.h"

namespace iconbook {
namespace {

class WindowEventsTest : public ::testing::Test {
 protected:
  WindowEventsTest() : window_(CreateSdlBackend(std::filesystem::temp_directory_path())) {}

  // Every key waiting, as the launcher's reads take them.
  std::vector<KeyPress> Keys() {
    std::vector<KeyPress> keys;
    for (int reads = 0; reads < 12; ++reads)
      for (KeyPress key = window_->NextKey(); !key.empty(); key = window_->NextKey())
        keys.push_back(key);
    return keys;
  }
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

}  // namespace
}  // namespace iconbook
