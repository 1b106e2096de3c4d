#include "tools/scripted_launcher.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/launcher.h"
#include "app/menu_locator.h"
#include "app/session.h"
#include "base/fatal.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"

namespace iconbook {

int RunLauncherOnScript(const std::string& script_file) {
  std::ifstream in(script_file);
  if (!in) {
    std::cerr << "iconbook-script: cannot open '" << script_file << "'\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  // However the run ends, the session's end writes and closes what it left open, and the
  // backend is this run's alone.
  HeadlessBackend backend;
  try {
    Session session(backend);
    ScriptPlayer player(script_file, ParseScript(script_file, text.str()),
                        DeskMenuLocator(session.desk));
    backend.set_driver([&player](HeadlessBackend& b) { player(b); });
    RunLauncher(session);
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
