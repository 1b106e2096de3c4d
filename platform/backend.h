#pragma once
// The seam between the launcher and the machine it runs on. The launcher owns the 640 x 480
// framebuffer (platform/screen.h); a backend only presents it and reports input and time.
// Every modal loop polls through these calls, so a script can drive every loop. The window's
// close button is a close request (platform/close_request.h).

#include <cstdint>
#include <string>

namespace iconbook {

struct PointerStatus {
  std::uint16_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  std::int16_t x = 0;
  std::int16_t y = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // One status read of the pointer. The backend presents the screen first when it changed,
  // and may wait briefly for input when nothing has happened since the previous read.
  virtual PointerStatus ReadPointer() = 0;
  // Puts the pointer at a screen position.
  virtual void MovePointerTo(int x, int y) = 0;
  // Shows or hides the pointer drawn over the screen.
  virtual void SetPointerVisible(bool visible) = 0;
  // The next key waiting: "" when none, one character, or character 0 and a scan code.
  virtual std::string NextKey() = 0;
  // Drops every key typed so far, at once: no read, no wait.
  virtual void DiscardKeys() = 0;
  // Milliseconds since local midnight.
  virtual double MillisecondsSinceMidnight() = 0;
  // Shows the graphics display (true) or gives the terminal back while a shell runs (false).
  virtual void SetDisplayVisible(bool visible) = 0;
  // Tells the backend what the window may show as its title.
  virtual void SetCaption(const std::string& caption) = 0;
  // Runs the interactive command interpreter and returns when the user has left it: "", or
  // why it could not be started.
  virtual std::string RunShell() = 0;
};

// The backend of this process; set once by the program's entry point.
Backend& ActiveBackend();
void SetActiveBackend(Backend* backend);

}  // namespace iconbook
