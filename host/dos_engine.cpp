#include "host/dos_engine.h"

#include <cstdlib>
#include <sstream>

namespace iconbook {

std::string DosEngineSetting() {
  const char* value = std::getenv("ICONBOOK_DOSBOX");
  return value != nullptr ? value : "";
}

std::vector<std::string> DosEngineCommand(const DosEngineRun& run) {
  std::vector<std::string> argv;
  std::istringstream words(DosEngineSetting());
  for (std::string word; words >> word;) argv.push_back(word);
  if (argv.empty()) argv.push_back("dosbox");
  if (!run.config_file.empty()) argv.insert(argv.end(), {"-conf", run.config_file});
  if (run.full_screen) argv.push_back("-fullscreen");
  // The configuration's own start-up lines run first; whatever they made drive C:, it becomes
  // the host's root again before the program runs. The set-up is kept off the screen ("@",
  // "> NUL", "cls"), so the window shows the program alone, as a DOS prompt would.
  for (const std::string& line :
       {std::string("@mount -u c > NUL"), std::string("@mount c / > NUL"), std::string("@c:"),
        "@cd " + run.directory, std::string("@cls"), "@" + run.command, std::string("@exit")})
    argv.insert(argv.end(), {"-c", line});
  return argv;
}

}  // namespace iconbook
