#pragma once
// The DOS engine: DOSBox, run as its own program in its own window, with drive C: at the host's
// root (as the DOS view maps it), started in a directory, running one DOS command line and
// closing when it ends. ICONBOOK_DOSBOX, when set, is the command that starts it, split at
// blanks (no shell), in place of "dosbox".

#include <string>
#include <vector>

namespace iconbook {

struct DosEngineRun {
  std::string directory;    // the DOS path to start in, as the engine reaches it
  std::string command;      // the DOS command line run there
  std::string config_file;  // a dosbox.conf to use in place of the user's own, or empty
  bool full_screen = false;
};

// The whole command line, argument by argument, that starts the engine on the run.
std::vector<std::string> DosEngineCommand(const DosEngineRun& run);
// The engine's program as the user set it in ICONBOOK_DOSBOX; empty when not set.
std::string DosEngineSetting();

}  // namespace iconbook
