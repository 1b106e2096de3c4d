#include "tools/scripted_launcher.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/launcher.h"
#include "app/menu_locator.h"
#include "app/process_state.h"
#include "base/fatal.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"

namespace iconbook {

namespace {

// However the run ends, what it left open is written and closed, and the backend is this
// run's alone: no later start may find it.
struct FreeOnExit {
  ~FreeOnExit() { ResetProcessState(); }
};

}  // namespace

int RunLauncherOnScript(const std::string& script_file) {
  std::ifstream in(script_file);
  if (!in) {
    std::cerr << "iconbook-script: cannot open '" << script_file << "'\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  HeadlessBackend backend;
  const FreeOnExit free_on_exit;
  try {
    ScriptPlayer player(script_file, ParseScript(script_file, text.str()), DeskMenuLocator());
    backend.set_driver([&player](HeadlessBackend& b) { player(b); });
    SetActiveBackend(&backend);
    RunLauncher();
  } catch (const ScriptExhausted&) {
    return 3;
  } catch (const ScriptError& error) {
    std::cerr << "iconbook-script: " << error.what() << "\n";
    return 2;
  } catch (const std::exception& error) {
    PrintFailureReport(error);
    return 1;
  }
  return 0;
}

}  // namespace iconbook
