// iconbook [--script FILE]... [DESK]: the launcher as users start it. Picks the desk directory
// (DESK, else ~/.local/share/iconbook), fills a new or empty one with the sample desk (never
// overwriting a file), and runs the relaunch cycle there. With --script, each start of the
// launcher runs the next script on the headless backend instead of opening the window.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/fatal.h"
#include "launch/relaunch_cycle.h"
#include "platform/process.h"
#include "platform/stop_signals.h"

int main(int argc, char** argv) {
  using namespace iconbook;
  CycleOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--script" && i + 1 < argc) {
      options.scripts.push_back(AbsolutePath(argv[++i]));
    } else if (arg == "--help" || arg == "-h") {
      std::printf("usage: iconbook [--script FILE]... [DESK]\n");
      return 0;
    } else if (!arg.empty() && arg[0] != '-' && options.desk_directory.empty()) {
      options.desk_directory = AbsolutePath(arg);
    } else {
      std::fprintf(stderr, "usage: iconbook [--script FILE]... [DESK]\n");
      return 2;
    }
  }
  if (options.desk_directory.empty()) options.desk_directory = DefaultDeskDirectory();
  const std::string here = ExecutableDirectory();
  options.sample_desk =
      IsDirectory(here + "/desk")
          ? here + "/desk"
          : std::filesystem::path(here + "/../share/iconbook/desk").lexically_normal().string();
  options.launcher = here + "/iconbook-desk";
  options.script_runner = here + "/iconbook-script";
  CatchStopSignals();
  try {
    return RunRelaunchCycle(options);
  } catch (const std::exception& error) {
    PrintFailureReport(error);
    return 1;
  }
}
