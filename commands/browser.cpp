#include "commands/browser.h"

#include <algorithm>
#include <cctype>

#include "base/state.h"
#include "base/text.h"
#include "commands/launch.h"
#include "dialogs/list_chooser.h"
#include "dialogs/questions.h"
#include "host/process.h"
#include "platform/channels.h"
#include "platform/commands.h"
#include "platform/dos_path.h"
#include "runner/launch_failure.h"

namespace iconbook {

namespace {

constexpr const char* kDirectoryList = "!@#$%^&";

// Writes the list for the directory into junk: its files, "[..]", then its subdirectories
// between brackets. Returns the number of files, so entries can be told apart by number.
int ListDirectory(const std::string& directory) {
  RunCommand(CommandForm::DirFilesSorted, directory + "\\*.*", "junk");
  RunCommand(CommandForm::DirDirectoriesSorted, directory + "\\*.*", kDirectoryList);
  int files = 0;
  const int count = FreeChannel();
  OpenChannel("junk", count, ChannelMode::Input);
  for (; !AtEnd(count); ++files) ReadLine(count);
  CloseChannel(count);
  const int c = FreeChannel();
  OpenChannel("junk", c, ChannelMode::Append);
  const int c2 = FreeChannel();
  OpenChannel(kDirectoryList, c2, ChannelMode::Input);
  WriteLine(c, "[..]");
  // Whole lines: names on this platform may hold commas and blanks.
  while (!AtEnd(c2)) WriteLine(c, "[" + ReadLine(c2) + "]");
  CloseChannel(c);
  CloseChannel(c2);
  DeleteFile(kDirectoryList);
  return files;
}

bool IsHostProgram(const std::string& directory, const std::string& name) {
  const auto host = HostPath(directory + "\\" + name);
  return host && IsExecutableFile(*host);
}

}  // namespace

std::string ParentDirectory(const std::string& directory) {
  const auto slash = directory.rfind('\\');
  // A bare drive has no parent: it is listed again.
  return slash == std::string::npos ? directory : directory.substr(0, slash);
}

void BrowseAndRun() {
  ReadLauncherDirectory();
  std::string browse = state.LauncherDirectory;
  std::string program;
  while (true) {
    const int files = ListDirectory(browse);
    const std::string choice = ChooseFromList("junk");
    const int number = ChosenEntryNumber();
    if (number > files) {
      const std::string name = choice.substr(1, choice.size() - 2);
      browse = name == ".." ? ParentDirectory(browse) : browse + "\\" + name;
      continue;
    }
    program = choice;
    break;
  }
  const std::string type = ToUpper(LastCharacters(program, 4));
  const bool batch = type == ".BAT";
  if (!program.empty() &&
      (batch || type == ".EXE" || type == ".COM" || IsHostProgram(browse, program))) {
    const std::string before = "You want to run the program \"";
    const std::string shown = ShownName(program, kMessageMax - before.size() - 2);
    if (!AskYesNo(before + shown + "\"?")) return;
    // The choice is a file's name: the cycle runs that file or nothing, never a command line.
    if (WriteLaunchForm(browse, batch ? "call " + program : program, program))
      state.QuitRequested = 1;
    return;
  }
  ShowNotice("To run a program it must be of the type \".exe\", \".com\", or \".bat\".");
}

}  // namespace iconbook
