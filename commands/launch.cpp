#include "commands/launch.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "base/state.h"
#include "base/text.h"
#include "desk/desk_drawing.h"
#include "dialogs/questions.h"
#include "platform/channels.h"
#include "platform/commands.h"
#include "platform/pointer.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "runner/execute_form.h"
#include "runner/launch_failure.h"

namespace iconbook {

namespace {

std::string LastLower(const std::string& text, std::size_t count) {
  return ToLower(LastCharacters(text, count));
}

}  // namespace

void ReadLauncherDirectory() {
  state.LauncherDirectory = CurrentDirectoryThroughCd();
}

std::string ProgramLine(const std::string& p, const std::string& d) {
  if (LastLower(p, 3) == "bat") return "call " + p;
  if (p.find('.') != std::string::npos) return p;
  RunCommand(CommandForm::DirBare, d + "\\" + p + ".*", "junk");
  const int channel = FreeChannel();
  OpenChannel("junk", channel, ChannelMode::Input);
  const std::string answer = AtEnd(channel) ? "" : ReadField(channel);
  CloseChannel(channel);
  return LastLower(answer, 3) == "bat" ? "call " + p : p;
}

bool WriteLaunchForm(const std::string& directory, const std::string& program_line,
                     const std::string& chosen_file) {
  if (HasControlCharacter(directory) || HasControlCharacter(program_line) ||
      HasControlCharacter(state.LauncherDirectory) || HasControlCharacter(chosen_file)) {
    ShowNotice("Not run: a name holds a line break or a control character");
    return false;
  }
  if (chosen_file.empty()) {
    DeleteFile(kChosenFileName);
  } else {
    const int named = FreeChannel();
    OpenChannel(kChosenFileName, named, ChannelMode::Output);
    WriteLine(named, chosen_file);
    CloseChannel(named);
  }
  const int channel = FreeChannel();
  OpenChannel("execute.bat", channel, ChannelMode::Output);
  WriteLine(channel, "@echo off");
  WriteLine(channel, "cd " + directory);
  WriteLine(channel, program_line);
  WriteLine(channel, "cd " + state.LauncherDirectory);
  WriteLine(channel, "jot.bat");
  CloseChannel(channel);
  return true;
}

void LaunchIcon(int i) {
  const auto n = static_cast<std::size_t>(i);
  ReadLauncherDirectory();
  const std::string& directory = state.IconDirectory[n];
  if (WriteLaunchForm(directory, ProgramLine(state.IconProgram[n], directory)))
    state.QuitRequested = 1;
}

void ExitCommand() {
  if (!AskYesNo("Are you sure you want to exit?")) return;
  const int channel = FreeChannel();
  OpenChannel("execute.bat", channel, ChannelMode::Output);
  WriteLine(channel, "@echo Have a Nice Day!");
  CloseChannel(channel);
  DeleteFile(kChosenFileName);
  state.QuitRequested = 1;
}

void DosShellCommand() {
  TogglePointer();
  SetTextMode();
  const std::string failure = RunShell();
  SetGraphicsMode();
  TogglePointer();
  SetDeskPalette();
  DrawDesk();
  DrawIcons();
  // Started from a menu, standard error is read by no one: the desk tells it too.
  if (!failure.empty()) {
    std::fprintf(stderr, "iconbook: %s\n", failure.c_str());
    ShowNotice(LaunchFailure{"", failure, ""}.Notice());
  }
}

}  // namespace iconbook
