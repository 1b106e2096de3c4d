// iconbook-desk: the launcher in its window, started in the desk directory with no arguments.

#include <cstdio>
#include <memory>

#include "app/launcher.h"
#include "app/process_state.h"
#include "base/fatal.h"
#include "platform/backend.h"
#include "platform/close_request.h"
#include "platform/sdl/sdl_backend.h"

int main() {
  using namespace iconbook;
  // A kill, Ctrl+C or a logout closes the launcher from wherever it is, with the page saved.
  CatchCloseSignals();
  std::unique_ptr<Backend> backend;
  try {
    backend = CreateSdlBackend(".");
    SetActiveBackend(backend.get());
    RunLauncher();
  } catch (const std::exception& error) {
    // What the failed run left open is written and closed; the window closes before the
    // report, so the terminal shows it on its own.
    ResetProcessState();
    backend.reset();
    PrintFailureReport(error);
    return 1;
  }
  SetActiveBackend(nullptr);
  return 0;
}
