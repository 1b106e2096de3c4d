#include "platform/sdl/failure_window.h"

#include <SDL.h>

#include <cstdio>

#include "base/fatal.h"
#include "host/process.h"
#include "host/report_paths.h"

namespace iconbook {

void ReportFailureToUser(const std::exception& error, const std::string& desk_directory,
                         bool show_window) {
  const std::string report = NamingWholePaths(FailureReport(error), desk_directory);
  std::fprintf(stderr, "iconbook: %s\n", report.c_str());
  std::fflush(stderr);
  // On a display connection of its own: the launcher's window is gone by now. The message
  // window waits for OK in a loop of its own, deaf to the stop signals, so it lives in a
  // process of its own that a stop ends at once, as it ends the desk; the status is the same
  // as after OK.
  if (show_window)
    RunInChildProcess([&report] {
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kFailureWindowTitle, report.c_str(), nullptr);
    });
}

}  // namespace iconbook
