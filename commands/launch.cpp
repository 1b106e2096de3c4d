#include "commands/launch.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "base/fatal.h"
#include "base/text.h"
#include "console/shell.h"
#include "desk/desk_drawing.h"
#include "desk/desk_session.h"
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
void WriteExecuteBat(BookSession& s, const std::string& form) {
  const int channel = FreeChannel(s.machine);
  OpenChannel(s.machine, "execute.bat", channel, ChannelMode::Output);
  WriteText(s.machine, channel, form);
  CloseChannel(s.machine, channel);
}

// A control character other than the TAB: in a program line a TAB is a blank, as DOS reads it.
bool HasControlCharacterBesidesTab(const std::string& text) {
  for (const char c : text)
    if (c != '\t' && IsControlCharacter(static_cast<unsigned char>(c))) return true;
  return false;
}

}  // namespace

void ReadLauncherDirectory(BookSession& s) {
  s.LauncherDirectory = CurrentDirectoryThroughCd(s.machine);
}

std::string ProgramLine(BookSession& s, const std::string& p, const std::string& d) {
  // An icon with no program: nothing is looked up, and the line is empty, as DOS runs nothing.
  if (IsBlankLine(p)) return p;
  if (LastLower(p, 3) == "bat") return "call " + p;
  if (p.find('.') != std::string::npos) return p;
  RunCommand(s.machine, CommandForm::DirBare, d + "\\" + p + ".*", "junk");
  const int channel = FreeChannel(s.machine);
  OpenChannel(s.machine, "junk", channel, ChannelMode::Input);
  const std::string answer = AtEnd(s.machine, channel) ? "" : ReadField(s.machine, channel);
  CloseChannel(s.machine, channel);
  return LastLower(answer, 3) == "bat" ? "call " + p : p;
}

bool WriteLaunchForm(BookSession& s, const std::string& directory, const std::string& program_line,
                     const std::string& chosen_file) {
  if (HasControlCharacter(directory) || HasControlCharacterBesidesTab(program_line) ||
      HasControlCharacter(s.LauncherDirectory) || HasControlCharacter(chosen_file)) {
    ShowNotice(s, "Not run: a name holds a line break or a control character");
    return false;
  }
  if (chosen_file.empty()) {
    DeleteFile(kChosenFileName);
  } else {
    const int named = FreeChannel(s.machine);
    OpenChannel(s.machine, kChosenFileName, named, ChannelMode::Output);
    WriteLine(s.machine, named, chosen_file);
    CloseChannel(s.machine, named);
  }
  WriteExecuteBat(s, LaunchFormText(directory, program_line, s.LauncherDirectory));
  return true;
}

Next LaunchIcon(BookSession& s, int i) {
  const auto n = static_cast<std::size_t>(i);
  ReadLauncherDirectory(s);
  const std::string& directory = s.IconDirectory[n];
  const std::string line = ProgramLine(s, s.IconProgram[n], directory);
  try {
    return WriteLaunchForm(s, directory, line) ? Next::Quit : Next::Stay;
  } catch (const FatalError& error) {
    // A full disk takes no execute.bat: the program cannot run, and the launcher goes on.
    if (!IsDiskFull(error)) throw;
    CloseAllChannels(s.machine);
    DeleteFile("execute.bat");
    ShowNotice(s, "Not run: " + std::string(error.what()));
    return Next::Stay;
  }
}

Next ExitCommand(DeskSession& s) {
  if (!AskYesNo(s, "Are you sure you want to exit?")) return Next::Stay;
  try {
    WriteExecuteBat(s, FarewellFormText("Have a Nice Day!"));
  } catch (const FatalError& error) {
    // Without an execute.bat the cycle ends all the same, only without its farewell.
    if (!IsDiskFull(error)) throw;
    CloseAllChannels(s.machine);
    DeleteFile("execute.bat");
  }
  DeleteFile(kChosenFileName);
  return Next::Quit;
}

Next DosShellCommand(DeskSession& s) {
  TogglePointer(s.input);
  SetTextMode(s.screen, s.backend);
  const std::string failure = RunShell(s.backend);
  SetGraphicsMode(s.screen, s.backend);
  TogglePointer(s.input);
  SetDeskPalette(s);
  DrawDesk(s);
  DrawIcons(s);
  // Started from a menu, standard error is read by no one: the desk tells it too.
  if (!failure.empty()) {
    std::fprintf(stderr, "iconbook: %s\n", failure.c_str());
    ShowNotice(s, LaunchFailure{"", failure, ""}.Notice());
  }
  return Next::Stay;
}

}  // namespace iconbook
