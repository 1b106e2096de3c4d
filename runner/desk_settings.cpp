#include "runner/desk_settings.h"

#include <cstdlib>
#include <sstream>

#include "base/desk_files.h"
#include "base/text.h"
#include "host/host_files.h"

namespace iconbook {

namespace {

// A settings file is a few lines; a larger one is no file of ours.
constexpr std::size_t kLargestSettingsFile = 64 * 1024;

}  // namespace

DeskSettings ReadDeskSettings(const std::string& directory) {
  DeskSettings settings;
  const std::string path =
      directory.empty() ? kDeskSettingsFile : directory + "/" + kDeskSettingsFile;
  const OwnFile file = ReadOwnFile(path, kLargestSettingsFile);
  if (file.missing) return settings;
  if (!file.bytes) {
    settings.problems.push_back(std::string(kDeskSettingsFile) + " cannot be read: " + file.why);
    return settings;
  }
  std::istringstream lines(*file.bytes);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string setting = Trim(line);
    if (setting.empty() || setting[0] == '#') continue;
    if (setting == "kiosk") {
      settings.kiosk = true;
      continue;
    }
    settings.problems.push_back(std::string(kDeskSettingsFile) + " line " + std::to_string(number) +
                                " is no setting of this launcher: \"" + setting + "\".");
  }
  return settings;
}

bool KioskVariableSet() {
  const char* asked = std::getenv(kKioskVariable);
  return asked != nullptr && *asked != '\0';
}

bool KioskAsked(const std::string& directory) {
  return KioskVariableSet() || ReadDeskSettings(directory).kiosk;
}

}  // namespace iconbook
