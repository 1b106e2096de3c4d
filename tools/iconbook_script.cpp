// iconbook-script SCRIPT: runs the launcher in the current directory on the headless backend,
// driven by the script. Exit status: 0 the launcher ended by itself, 1 a fatal error of the
// launcher, 2 an error in the script, 3 the script ran out first.

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/launcher.h"
#include "app/menu_locator.h"
#include "app/process_state.h"
#include "base/fatal.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"

int main(int argc, char** argv) {
  using namespace iconbook;
  if (argc != 2) {
    std::cerr << "usage: iconbook-script SCRIPT\n";
    return 2;
  }
  const std::string file_name = argv[1];
  std::ifstream in(file_name);
  if (!in) {
    std::cerr << "iconbook-script: cannot open '" << file_name << "'\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  HeadlessBackend backend;
  // However the run ends, what it left open is written and closed.
  struct FreeOnExit {
    ~FreeOnExit() { ResetProcessState(); }
  } free_on_exit;
  try {
    ScriptPlayer player(file_name, ParseScript(file_name, text.str()), DeskMenuLocator());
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
