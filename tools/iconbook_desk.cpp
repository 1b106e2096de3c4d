// iconbook-desk: the launcher in its window, started in the desk directory with no arguments.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/launcher.h"
#include "app/session.h"
#include "base/fatal.h"
#include "host/stop_signals.h"
#include "platform/sdl/failure_window.h"
#include "platform/sdl/sdl_backend.h"
#include "runner/desk_settings.h"

int main() {
  using namespace iconbook;
  // A kill, Ctrl+C or a logout closes the launcher from wherever it is, with the page saved.
  CatchStopSignals();
  std::unique_ptr<SdlWindow> backend;
  try {
    backend = CreateSdlBackend(".");
    if (KioskAsked()) backend->BeKiosk();
    Session session(*backend);
    RunLauncher(session);
  } catch (const std::exception& error) {
    // What the failed run left open was written and closed as its session ended. The window
    // closes before the report, which shows on the terminal and, when the window was open, in a
    // message window too: started from a menu, there is no terminal to read.
    const bool window_was_open = backend != nullptr;
    backend.reset();
    std::error_code unknown;
    ReportFailureToUser(error, std::filesystem::current_path(unknown).string(), window_was_open);
    return 1;
  }
  return 0;
}
