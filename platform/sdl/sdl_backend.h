#pragma once
// The backend for users: an SDL2 window showing the framebuffer through the palette at a
// whole-number scale, with the pointer drawn by us over the picture.

#include <memory>
#include <string>

#include "platform/backend.h"

namespace iconbook {

// The window, with what the relaunch cycle needs of it besides the launcher's calls: it stays
// open from one start of the launcher to the next, and shows a program running between them.
class SdlWindow : public Backend {
 public:
  // Before each start of the launcher: input and a close request from before are forgotten.
  virtual void BeginStart() = 0;
  // Shows the desk as the launcher left it, dimmed, with the line over it; input is ignored
  // from now on, except a close request. Until EndRunning, a wait for a child keeps the view
  // alive (redrawn when uncovered).
  virtual void ShowRunning(const std::string& line) = 0;
  // The program has ended; the next start of the launcher draws the desk again.
  virtual void EndRunning() = 0;
  virtual bool FullScreen() const = 0;
  // From now on a second start on the desk brings this window to the front
  // (host/desk_doorbell.h).
  virtual void AnswerRings(const std::string& desk_directory) = 0;
  // From now on the window is a kiosk's: full screen without decorations, and neither its
  // close button nor F11 or Alt+Enter act.
  virtual void BeKiosk() = 0;
};

// Opens the window; a failure ends the run with a clear report.
std::unique_ptr<SdlWindow> CreateSdlBackend(const std::string& screenshot_directory);

}  // namespace iconbook
