#include "runner/dos_icon_check.h"

#include <optional>
#include <vector>

#include "base/text.h"
#include "host/host_files.h"
#include "machine/dos_drives.h"
#include "runner/program_dos_settings.h"
#include "runner/program_line.h"

namespace iconbook {

namespace {

enum class Found { Yes, No, CannotTell };

// The commands of DOSBox's command interpreter, which no file stands for.
bool IsOwnCommand(const std::string& upper) {
  static constexpr const char* kCommands[] = {
      "ATTRIB", "BREAK",    "CALL", "CD",    "CHDIR", "CHOICE", "CLS",    "COPY", "CTTY",   "DATE",
      "DEL",    "DELETE",   "DIR",  "ECHO",  "ERASE", "EXIT",   "FOR",    "GOTO", "HELP",   "IF",
      "LH",     "LOADHIGH", "MD",   "MKDIR", "PATH",  "PAUSE",  "PROMPT", "RD",   "REM",    "REN",
      "RENAME", "RMDIR",    "SET",  "SHIFT", "SUBST", "TIME",   "TYPE",   "VER",  "VERIFY", "VOL"};
  for (const char* command : kCommands)
    if (upper == command) return true;
  return false;
}

// As DOSBox reads a command: its own when the name is one, or when the letters before a full
// stop or a backslash are ("cd..", "echo.", "cd\games").
bool IsOwnCommandName(const std::string& name) {
  const std::string upper = ToUpper(name);
  if (IsOwnCommand(upper)) return true;
  const auto stop = upper.find_first_of(".\\");
  return stop != std::string::npos && IsOwnCommand(upper.substr(0, stop));
}

// The programs DOSBox keeps on its drive Z:.
bool IsOnDriveZ(const std::string& dos_path) {
  static constexpr const char* kFiles[] = {"Z:\\AUTOEXEC.BAT", "Z:\\COMMAND.COM",  "Z:\\MOUNT.COM",
                                           "Z:\\MEM.COM",      "Z:\\MIXER.COM",    "Z:\\CONFIG.COM",
                                           "Z:\\LOADFIX.COM",  "Z:\\RESCAN.COM",   "Z:\\INTRO.COM",
                                           "Z:\\BOOT.COM",     "Z:\\IMGMOUNT.COM", "Z:\\KEYB.COM"};
  const std::string upper = ToUpper(dos_path);
  for (const char* file : kFiles)
    if (upper == file) return true;
  return false;
}

Found FileAt(const DosDrives& drives, const std::string& dos_file, const std::string& current) {
  const DosPlace place = PlaceOnDrives(drives, dos_file, current);
  switch (place.kind) {
    case DosPlace::Kind::Host:
      return IsRegularFile(place.host) ? Found::Yes : Found::No;
    case DosPlace::Kind::NoDrive:
      return Found::No;
    case DosPlace::Kind::Unseen:
      if (place.dos.size() >= 2 && place.dos[0] == 'Z') {
        return IsOnDriveZ(place.dos) ? Found::Yes : Found::No;
      }
      return Found::CannotTell;
  }
  return Found::No;
}

std::string ExtensionOf(const std::string& name) {
  const auto start = name.find_last_of("\\:");
  const std::string last = start == std::string::npos ? name : name.substr(start + 1);
  const auto dot = last.rfind('.');
  return dot == std::string::npos ? "" : ToUpper(last.substr(dot));
}

// The program a name stands for from a place (a directory and a backslash, or "" for the
// line's current directory): as named, else as NAME.COM, NAME.EXE, NAME.BAT.
Found ProgramFrom(const DosDrives& drives, const std::string& place, const std::string& name,
                  const std::string& current) {
  std::vector<std::string> files;
  if (!ExtensionOf(name).empty())
    files.push_back(name);
  else
    files = {name + ".COM", name + ".EXE", name + ".BAT"};
  Found found = Found::No;
  for (const std::string& file : files) {
    const Found here = FileAt(drives, place + file, current);
    if (here == Found::Yes) return Found::Yes;
    if (here == Found::CannotTell) found = Found::CannotTell;
  }
  return found;
}

// The program as DOS looks for one: by its path, else in the current directory and then along
// the PATH.
Found ProgramFound(const DosDrives& drives, const std::string& name, const std::string& current) {
  const Found here = ProgramFrom(drives, "", name, current);
  if (here != Found::No || name.find_first_of("\\:") != std::string::npos) return here;
  Found found = Found::No;
  std::string entry;
  for (std::size_t i = 0; i <= drives.path.size(); ++i) {
    if (i < drives.path.size() && drives.path[i] != ';') {
      entry += drives.path[i];
      continue;
    }
    if (!Trim(entry).empty()) {
      std::string place = Trim(entry);
      if (place.back() != '\\') place += '\\';
      const Found there = ProgramFrom(drives, place, name, current);
      if (there == Found::Yes) return Found::Yes;
      if (there == Found::CannotTell) found = Found::CannotTell;
    }
    entry.clear();
  }
  return found;
}

bool IsDriveName(const std::string& name) {
  return name.size() == 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

}  // namespace

std::string DosIconProblem(const DosDrives& drives, const std::string& desk,
                           const std::string& program, const std::string& directory) {
  // Where the line starts: the desk, or drive C: when DOS has no name for it.
  const std::string line_start = desk.size() >= 2 && desk[1] == ':' ? desk : std::string("C:\\");
  std::string current = line_start;
  const DosPlace place = PlaceOnDrives(drives, directory, line_start);
  if (!directory.empty()) {
    const bool there = place.kind == DosPlace::Kind::Unseen ||
                       (place.kind == DosPlace::Kind::Host && IsDirectory(place.host));
    if (!there) return "the directory " + directory + " does not exist";
    // "cd" changes the directory of its own drive; the line runs on the start drive.
    if (ToUpper(place.dos.substr(0, 1)) == ToUpper(current.substr(0, 1))) current = place.dos;
  }
  // The program's own settings, which the engine would be given.
  if (const ProgramDosSettings own = ProgramSettingsAt(place); !own.why.empty())
    return "the DOS settings " + own.shown + " cannot be read: " + own.why;
  std::string line = program;
  const auto start = line.find_first_not_of(" \t@");
  line = start == std::string::npos ? "" : line.substr(start);
  std::string name = DosCommandName(line);
  if (ToUpper(name) == "CALL") name = DosCommandName(line.substr(4));
  if (name.empty() || IsOwnCommandName(name)) return "";
  if (IsDriveName(name))
    return drives.Find(name[0]) != nullptr ? "" : "the drive " + ToUpper(name) + " is not mounted";
  const std::string extension = ExtensionOf(name);
  if (!extension.empty() && extension != ".COM" && extension != ".EXE" && extension != ".BAT") {
    return ProgramFound(drives, name, current) == Found::Yes
               ? "\"" + name + "\" is not a program"
               : "the program " + name + " cannot be found";
  }
  return ProgramFound(drives, name, current) == Found::No
             ? "the program " + name + " cannot be found"
             : "";
}

std::string DosIconProblem(const std::string& program, const std::string& directory) {
  const std::optional<DosDrives> drives = DeskDrives(".");
  if (!drives) return "";
  return DosIconProblem(*drives, DeskOnDrives(*drives, ".").path, program, directory);
}

}  // namespace iconbook
