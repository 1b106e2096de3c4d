#pragma once
// The seam between the launcher and the machine it runs on. Each start of the launcher owns
// its 640 x 480 framebuffer (platform/screen.h) and attaches it to the backend, which only
// presents it and reports input, time and the request to close. Every modal loop polls
// through these calls, so a script can drive every loop.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/keys.h"

namespace iconbook {

struct Framebuffer;

// What became of a screenshot the backend took itself (the window's F12): the file written, or
// why none could be.
struct ScreenshotResult {
  std::string path;
  std::string failure;  // "" when the file was written
};

// A file the desktop dropped onto the window: its host path, and the screen place it fell on.
struct DroppedFile {
  std::string path;
  int x = 0;
  int y = 0;
};

struct PointerStatus {
  std::uint16_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  std::int16_t x = 0;
  std::int16_t y = 0;
  // The buttons are a finger on a touch screen (the left one), not a mouse's.
  bool touch = false;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The screen to present from now on: a start attaches its own when it begins and nullptr
  // when it ends, after which the backend keeps showing what it last presented.
  virtual void AttachScreen(Framebuffer* screen) = 0;
  // One status read of the pointer. The backend presents the screen first when it changed,
  // and may wait briefly for input when nothing has happened since the previous read.
  virtual PointerStatus ReadPointer() = 0;
  // Puts the pointer at a screen position.
  virtual void MovePointerTo(int x, int y) = 0;
  // Shows or hides the pointer drawn over the screen.
  virtual void SetPointerVisible(bool visible) = 0;
  // The next key waiting, or no key.
  virtual KeyPress NextKey() = 0;
  // Drops every key typed so far, at once: no read, no wait.
  virtual void DiscardKeys() = 0;
  // Milliseconds since local midnight.
  virtual double MillisecondsSinceMidnight() = 0;
  // Milliseconds on a clock that only goes forward (from an arbitrary start), for the time
  // between two events: midnight and changes of the system's time do not move it.
  virtual double MonotonicMilliseconds() = 0;
  // An idle read sleeps until input comes; a loop that times something with no button held
  // asks here to be woken at that time on the clock above (once; the earliest asked wins).
  // A backend whose reads never sleep has nothing to do.
  virtual void WakeAt(double /*monotonic_ms*/) {}
  // Shows what is drawn at once, where the backend would show it only at the next read: a
  // start's first frame, before the start looks at anything more. A backend that shows every
  // drawing at once has nothing to do.
  virtual void ShowNow() {}
  // Shows the graphics display (true) or gives the terminal back while a shell runs (false).
  virtual void SetDisplayVisible(bool visible) = 0;
  // Tells the backend what the window may show as its title.
  virtual void SetCaption(const std::string& caption) = 0;
  // Runs the interactive command interpreter and returns when the user has left it: "", or
  // why it could not be started.
  virtual std::string RunShell() = 0;
  // Whether the user asked to close the launcher (the window's close button) during this start.
  virtual bool CloseRequested() const = 0;
  // The next file dropped onto the window, in the order they came; nullopt when none waits.
  virtual std::optional<DroppedFile> NextDrop() { return std::nullopt; }
  // The last screenshot taken since the previous call, for the desk to say where it went;
  // nullopt when none was taken.
  virtual std::optional<ScreenshotResult> TakeScreenshotResult() { return std::nullopt; }
};

}  // namespace iconbook
