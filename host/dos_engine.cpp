#include "host/dos_engine.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "base/text.h"
#include "host/host_files.h"

namespace iconbook {

namespace {

std::vector<std::string> EngineProgram() {
  std::vector<std::string> argv;
  std::istringstream words(DosEngineSetting());
  for (std::string word; words >> word;) argv.push_back(word);
  if (argv.empty()) argv.push_back("dosbox");
  return argv;
}

// What a line of [autoexec] mounts: "mount X PATH" and "imgmount X FILE", options ("-t cdrom")
// anywhere, as DOSBox's MOUNT reads its words; "mount -u X" unmounts X.
struct MountLine {
  DosMount mount;
  bool unmount = false;
};

std::optional<MountLine> ReadMountLine(const std::string& line) {
  const std::vector<std::string> words = SplitAtBlanks(line);
  if (words.empty()) return std::nullopt;
  std::string command = ToLower(words[0]);
  if (!command.empty() && command[0] == '@') command.erase(0, 1);
  if (command != "mount" && command != "imgmount") return std::nullopt;
  MountLine read;
  read.mount.image = command == "imgmount";
  std::vector<std::string> plain;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string word = ToLower(words[i]);
    if (word == "-u") {
      read.unmount = true;
      continue;
    }
    if (word.empty() || word[0] != '-') {
      plain.push_back(words[i]);
      continue;
    }
    // The options that take a value.
    if (word == "-t" || word == "-size" || word == "-label" || word == "-freesize" ||
        word == "-fs" || word == "-usecd" || word == "-ide")
      ++i;
  }
  if (plain.empty() || (!read.unmount && plain.size() < 2)) return std::nullopt;
  const std::string& drive = plain[0];
  const bool letter = (drive[0] >= 'a' && drive[0] <= 'z') || (drive[0] >= 'A' && drive[0] <= 'Z');
  if (!letter || drive.size() > 2 || (drive.size() == 2 && drive[1] != ':')) return std::nullopt;
  read.mount.drive = ToUpper(drive.substr(0, 1))[0];
  if (!read.unmount) read.mount.source = plain[1];
  return read;
}

// The [autoexec] lines of a configuration, trimmed, as DOSBox reads them.
std::vector<std::string> AutoexecLines(const std::string& config_text) {
  std::vector<std::string> found;
  bool in_autoexec = false;
  std::istringstream lines(config_text);
  for (std::string line; std::getline(lines, line);) {
    line = Trim(line);
    // As DOSBox reads its configuration: these are no lines at all, in any section.
    if (line.empty() || line[0] == '#' || line[0] == '%') continue;
    if (line[0] == '[') {
      const auto end = line.find(']');
      in_autoexec = ToLower(line.substr(1, end == std::string::npos ? end : end - 1)) == "autoexec";
      continue;
    }
    if (in_autoexec) found.push_back(line);
  }
  return found;
}

// A DOS batch line's text for a host path in double quotes: "%" doubled, as a batch line reads
// "%%" as one; empty when the path holds a double quote, which no DOS word can hold.
std::optional<std::string> QuotedForBatchLine(const std::string& path) {
  if (path.find('"') != std::string::npos) return std::nullopt;
  std::string text = "\"";
  for (const char c : path) text += c == '%' ? std::string("%%") : std::string(1, c);
  return text + "\"";
}

}  // namespace

std::string DosEngineSetting() {
  const char* value = std::getenv("ICONBOOK_DOSBOX");
  return value != nullptr ? value : "";
}

std::vector<std::string> DosEngineCommand(const DosEngineRun& run) {
  std::vector<std::string> argv = EngineProgram();
  if (!run.config_file.empty()) argv.insert(argv.end(), {"-conf", run.config_file});
  if (run.full_screen) argv.push_back("-fullscreen");
  // The configuration's own start-up lines run first; whatever they made drive C:, it becomes
  // the host's root again before the program runs. The set-up is kept off the screen ("@",
  // "> NUL", "cls"), so the window shows the program alone, as a DOS prompt would. Every line
  // begins with "@", so that none is ever read as an option of the engine.
  for (const std::string& line :
       {std::string("@mount -u c > NUL"), std::string("@mount c / > NUL"), std::string("@c:"),
        "@cd " + run.directory, std::string("@cls"), "@" + run.command, std::string("@exit")})
    argv.insert(argv.end(), {"-c", line});
  return argv;
}

std::string DrivesMountedBy(const std::string& config_text) {
  std::string drives;
  for (const std::string& line : AutoexecLines(config_text)) {
    const std::optional<MountLine> read = ReadMountLine(line);
    if (!read || read->unmount) continue;
    if (drives.find(read->mount.drive) == std::string::npos) drives += read->mount.drive;
  }
  return drives;
}

std::vector<DosMount> MountsMadeBy(const std::string& config_text) {
  std::vector<DosMount> mounts;
  for (const std::string& line : AutoexecLines(config_text)) {
    const std::optional<MountLine> read = ReadMountLine(line);
    if (!read) continue;
    const auto same = [&read](const DosMount& m) { return m.drive == read->mount.drive; };
    if (read->unmount)
      std::erase_if(mounts, same);
    else if (std::none_of(mounts.begin(), mounts.end(), same))
      mounts.push_back(read->mount);  // a drive mounted already is refused, as DOSBox does
  }
  return mounts;
}

std::string DosPathSetBy(const std::string& config_text) {
  std::string path = "Z:\\";
  for (const std::string& line : AutoexecLines(config_text)) {
    std::string text = line[0] == '@' ? line.substr(1) : line;
    const std::string lower = ToLower(text);
    std::string value;
    if (lower.rfind("set path=", 0) == 0) {
      value = text.substr(9);
    } else if (lower.rfind("path", 0) == 0 && text.size() > 4 &&
               (text[4] == ' ' || text[4] == '=' || text[4] == '\t')) {
      value = Trim(text.substr(5));
      if (!value.empty() && value[0] == '=') value = Trim(value.substr(1));
    } else {
      continue;
    }
    // "%PATH%" in the new value is the one before it.
    for (std::size_t at; (at = ToLower(value).find("%path%")) != std::string::npos;)
      value.replace(at, 6, path);
    path = value;
  }
  return path;
}

bool MountsItsOwnDriveC(const std::string& config_text) {
  return DrivesMountedBy(config_text).find('C') != std::string::npos;
}

bool IsDosDesk() {
  const std::optional<std::string> config = ReadHostFile(kDeskDosboxConfig);
  return config && MountsItsOwnDriveC(*config);
}

char BatchDriveFor(const std::string& config_text, const std::string& program_config_text) {
  const std::string taken = DrivesMountedBy(config_text) + DrivesMountedBy(program_config_text);
  for (char drive = 'Y'; drive >= 'D'; --drive)
    if (taken.find(drive) == std::string::npos) return drive;
  return 0;
}

std::optional<std::vector<std::string>> DosBatchCommand(const DosBatchRun& run) {
  const std::optional<std::string> directory = QuotedForBatchLine(run.batch_directory);
  const char letter = BatchDriveFor(run.config_text, run.program_config_text);
  if (!directory || letter == 0) return std::nullopt;
  const std::string drive(1, letter);
  std::vector<std::string> argv = EngineProgram();
  argv.insert(argv.end(), {"-conf", run.config_file});
  // Later files override what they name.
  if (!run.program_config_file.empty()) argv.insert(argv.end(), {"-conf", run.program_config_file});
  if (run.full_screen) argv.push_back("-fullscreen");
  // After the configurations' [autoexec]: the batch file's drive, the start drive, and the batch
  // file by "call", so that control comes back here even when the batch file hands it to
  // another batch file; then the engine closes. Every line begins with "@" and is the
  // launcher's own text, so that none is ever read as an option of the engine.
  const bool by_name = run.start_drive == 0;
  for (const std::string& line :
       {"@mount " + drive + " " + *directory + " > NUL",
        "@" + (by_name ? drive : std::string(1, run.start_drive)) + ":", std::string("@cls"),
        "@call " + (by_name ? std::string("execute.bat") : drive + ":\\" + kDosBatchName),
        std::string("@exit")})
    argv.insert(argv.end(), {"-c", line});
  return argv;
}

}  // namespace iconbook
