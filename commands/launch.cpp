#include "commands/launch.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "base/desk_files.h"
#include "base/fatal.h"
#include "base/text.h"
#include "book/kept_book.h"
#include "commands/command_parts.h"
#include "commands/dos_desk_directories.h"
#include "console/console.h"
#include "console/shell.h"
#include "desk/desk.h"
#include "desk/desk_drawing.h"
#include "dialogs/questions.h"
#include "input/pointer.h"
#include "machine/channels.h"
#include "machine/commands.h"
#include "runner/execute_form.h"
#include "runner/launch_failure.h"
#include "runner/program_line.h"
#include "video/screen.h"

namespace iconbook {

namespace {

std::string LastLower(const std::string& text, std::size_t count) {
  return ToLower(LastCharacters(text, count));
}

// execute.bat holds one of the launcher's forms, written through a channel as every file of
// the desk is.
void WriteExecuteBat(CommandParts& s, const std::string& form) {
  const int channel = FreeChannel(s.console.machine);
  OpenChannel(s.console.machine, "execute.bat", channel, ChannelMode::Output);
  WriteText(s.console.machine, channel, form);
  CloseChannel(s.console.machine, channel);
}

// A control character other than the TAB: in a program line a TAB is a blank, as DOS reads it.
bool HasControlCharacterBesidesTab(const std::string& text) {
  for (const char c : text)
    if (c != '\t' && IsControlCharacter(static_cast<unsigned char>(c))) return true;
  return false;
}

}  // namespace

std::string ReadLauncherDirectory(Machine& machine) {
  return CurrentDirectoryThroughCd(machine);
}

std::string ProgramLine(CommandParts& s, const std::string& p, const std::string& d) {
  // An icon with no program: nothing is looked up, and the line is empty, as DOS runs nothing.
  if (IsBlankLine(p)) return p;
  // Decided by the program the line names, its first word as DOS reads it, so that a batch
  // file given arguments is called too and DOS comes back to the lines after it.
  const std::string name = DosCommandName(p);
  if (name.empty()) return p;
  if (LastLower(name, 3) == "bat") return "call " + p;
  if (name.find('.') != std::string::npos) return p;
  // Listed where DOS would list it: on a DOS desk, through the drives of its configuration.
  const std::string pattern = ProgramLookUpPattern(d, name);
  if (pattern.empty()) return p;
  RunCommand(s.console.machine, CommandForm::DirBare, pattern, kScratchFile);
  const int channel = FreeChannel(s.console.machine);
  OpenChannel(s.console.machine, kScratchFile, channel, ChannelMode::Input);
  const std::string answer =
      AtEnd(s.console.machine, channel) ? "" : ReadField(s.console.machine, channel);
  CloseChannel(s.console.machine, channel);
  return LastLower(answer, 3) == "bat" ? "call " + p : p;
}

bool WriteLaunchForm(CommandParts& s, const std::string& LauncherDirectory,
                     const std::string& directory, const std::string& program_line,
                     const std::string& chosen_file) {
  if (HasControlCharacter(directory) || HasControlCharacterBesidesTab(program_line) ||
      HasControlCharacter(LauncherDirectory) || HasControlCharacter(chosen_file)) {
    ShowNotice(s.console, "Not run: a name holds a line break or a control character");
    return false;
  }
  if (chosen_file.empty()) {
    DeleteFile(kChosenFileName);
  } else {
    const int named = FreeChannel(s.console.machine);
    OpenChannel(s.console.machine, kChosenFileName, named, ChannelMode::Output);
    WriteLine(s.console.machine, named, chosen_file);
    CloseChannel(s.console.machine, named);
  }
  WriteExecuteBat(s, LaunchFormText(directory, program_line, LauncherDirectory));
  return true;
}

Next LaunchIcon(CommandParts& s, int i) {
  const auto n = static_cast<std::size_t>(i);
  const std::string LauncherDirectory = LauncherDirectoryForLaunch(s.console);
  const std::string& directory = s.desk.page.IconDirectory[n];
  const std::string line = ProgramLine(s, s.desk.page.IconProgram[n], directory);
  try {
    return WriteLaunchForm(s, LauncherDirectory, directory, line) ? Next::Quit : Next::Stay;
  } catch (const FatalError& error) {
    // A full disk takes no execute.bat: the program cannot run, and the launcher goes on.
    if (!IsDiskFull(error)) throw;
    CloseAllChannels(s.console.machine);
    DeleteFile("execute.bat");
    ShowNotice(s.console, "Not run: " + std::string(error.what()));
    return Next::Stay;
  }
}

Next ExitCommand(CommandParts& s) {
  if (!AskYesNo(s.console, "Are you sure you want to exit?")) return Next::Stay;
  return Farewell(s);
}

Next Farewell(CommandParts& s) {
  try {
    WriteExecuteBat(s, FarewellFormText("Have a Nice Day!"));
  } catch (const FatalError& error) {
    // Without an execute.bat the cycle ends all the same, only without its farewell.
    if (!IsDiskFull(error)) throw;
    CloseAllChannels(s.console.machine);
    DeleteFile("execute.bat");
  }
  DeleteFile(kChosenFileName);
  return Next::Quit;
}

Next DosShellCommand(CommandParts& s) {
  TogglePointer(s.console.input);
  SetTextMode(s.console.screen, s.console.backend);
  const std::string failure = RunShell(s.console.backend);
  SetGraphicsMode(s.console.screen, s.console.backend);
  TogglePointer(s.console.input);
  SetDeskPalette(s.desk);
  DrawDesk(s.desk);
  DrawIcons(s.desk);
  // Started from a menu, standard error is read by no one: the desk tells it too.
  if (!failure.empty()) {
    std::fprintf(stderr, "iconbook: %s\n", failure.c_str());
    ShowNotice(s.console, LaunchFailure{"", failure, ""}.Notice());
  }
  return Next::Stay;
}

}  // namespace iconbook
