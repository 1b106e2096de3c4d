// iconbook-desk: the launcher in its window, started in the desk directory with no arguments.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/launcher.h"
#include "app/process_state.h"
#include "base/fatal.h"
#include "platform/backend.h"
#include "platform/close_request.h"
#include "platform/sdl/failure_window.h"
#include "platform/sdl/sdl_backend.h"

int main() {
  using namespace iconbook;
  // A kill, Ctrl+C or a logout closes the launcher from wherever it is, with the page saved.
  CatchCloseSignals();
  std::unique_ptr<SdlWindow> backend;
  try {
    backend = CreateSdlBackend(".");
    SetActiveBackend(backend.get());
    RunLauncher();
  } catch (const std::exception& error) {
    // What the failed run left open is written and closed. The window closes before the
    // report, which shows on the terminal and, when the window was open, in a message window
    // too: started from a menu, there is no terminal to read.
    ResetProcessState();
    const bool window_was_open = backend != nullptr;
    backend.reset();
    std::error_code unknown;
    ReportFailureToUser(error, std::filesystem::current_path(unknown).string(), window_was_open);
    return 1;
  }
  SetActiveBackend(nullptr);
  return 0;
}
