/*
 * Lets the user walk through directories to a file, and starts the program chosen. ListDirectory
 * writes the entries to kScratchFile, files before directories, and returns the number of files;
 * BrowseForFile has the user choose from that same file and compares the number chosen with that
 * count, to open a directory or return a file. BrowseAndRun checks the file's type, asks, and
 * writes the launch form, leaving the desk only when that succeeds.
 */
#include "commands/browser.h"

#include <algorithm>
#include <cctype>

#include "base/desk_files.h"
#include "base/text.h"
#include "base/text_decoding.h"
#include "book/kept_book.h"
#include "commands/command_parts.h"
#include "commands/launch.h"
#include "console/console.h"
#include "desk/desk.h"
#include "desk/top_row_note.h"
#include "dialogs/list_chooser.h"
#include "dialogs/questions.h"
#include "host/host_files.h"
#include "machine/channels.h"
#include "machine/commands.h"
#include "machine/dos_path.h"
#include "runner/launch_failure.h"
#include "video/text_cells.h"

namespace iconbook {

namespace {

// A path with no host counterpart counts as no program, and the empty optional is never read.
bool IsHostProgram(const std::string& directory, const std::string& name) {
  const auto host = HostPath(directory + "\\" + name);
  return host && IsExecutableFile(*host);
}

// The directory listed, on the top row while the list is open: "Run... in C:\GAMES".
void ShowBrowsedDirectory(CommandParts& s, const std::string& directory, std::u32string_view what) {
  const std::u32string before = std::u32string(what) + U" in ";
  ShowTopRowNote(s.desk, before + CutStartToCells(DecodeText(directory),
                                                  TopRowNoteRoom(s.desk) - TextCells(before)));
}

}  // namespace

int ListDirectory(CommandParts& s, const std::string& directory) {
  RunCommand(s.console.machine, CommandForm::DirFilesSorted, directory + "\\*.*", kScratchFile);
  RunCommand(s.console.machine, CommandForm::DirDirectoriesSorted, directory + "\\*.*",
             kDirectoryListFile);
  // Counted before the directories are appended, while each line is still a file. With 3 files and
  // 2 directories the finished list has 6 lines: files on 1 to 3, "[..]" on 4, directories on 5
  // and 6; 3 is returned.
  int files = 0;
  const int count = FreeChannel(s.console.machine);
  OpenChannel(s.console.machine, kScratchFile, count, ChannelMode::Input);
  for (; !AtEnd(s.console.machine, count); ++files) ReadLine(s.console.machine, count);
  CloseChannel(s.console.machine, count);
  const int c = FreeChannel(s.console.machine);
  OpenChannel(s.console.machine, kScratchFile, c, ChannelMode::Append);
  // The first channel is opened before another is asked for, since a number not yet in use could
  // be handed out twice.
  const int c2 = FreeChannel(s.console.machine);
  OpenChannel(s.console.machine, kDirectoryListFile, c2, ChannelMode::Input);
  WriteLine(s.console.machine, c, "[..]");
  // Whole lines: names on this platform may hold commas and blanks.
  while (!AtEnd(s.console.machine, c2))
    WriteLine(s.console.machine, c, "[" + ReadLine(s.console.machine, c2) + "]");
  CloseChannel(s.console.machine, c);
  CloseChannel(s.console.machine, c2);
  DeleteFile(kDirectoryListFile);
  return files;
}

// Cuts at the last backslash: "C:\GAMES\NEW" gives "C:\GAMES", then "C:". The result has no
// backslash at its end, as callers add their own when they join a name to it.
std::string ParentDirectory(const std::string& directory) {
  const auto slash = directory.rfind('\\');
  // A bare drive has no parent: it is listed again.
  return slash == std::string::npos ? directory : directory.substr(0, slash);
}

BrowsedFile BrowseForFile(CommandParts& s, const std::string& start, std::u32string_view what) {
  std::string browse = start;
  while (true) {
    const int files = ListDirectory(s, browse);
    ShowBrowsedDirectory(s, browse, what);
    const auto [choice, number] = ChooseEntry(s.console, kScratchFile);
    // The position decides, not the brackets, so a file whose own name is "[A]" is still taken as
    // a file. Entries past the count were written with both brackets, which the next line strips.
    if (number > files) {
      const std::string name = choice.substr(1, choice.size() - 2);
      browse = name == ".." ? ParentDirectory(browse) : browse + "\\" + name;
      continue;
    }
    HideTopRowNote(s.desk);
    return {browse, choice};
  }
}

Next BrowseAndRun(CommandParts& s) {
  const std::string LauncherDirectory = ReadLauncherDirectory(s.console.machine);
  const auto [browse, program] = BrowseForFile(s, LauncherDirectory, U"Run...");
  // Upper case makes "Setup.Exe" match ".EXE". The host is asked about the file only when none of
  // the three types fits.
  const std::string type = ToUpper(LastCharacters(program, 4));
  const bool batch = type == ".BAT";
  if (!program.empty() &&
      (batch || type == ".EXE" || type == ".COM" || IsHostProgram(browse, program))) {
    const std::string before = "You want to run the program \"";
    // The name gets what the message limit leaves after the opening words and the two closing
    // characters, the quote and the question mark.
    const std::string shown = ShownName(program, kMessageMax - before.size() - 2);
    if (!AskYesNo(s.console, before + shown + "\"?")) return Next::Stay;
    // The choice is a file's name: the cycle runs that file or nothing, never a command line.
    return WriteLaunchForm(s, LauncherDirectory, browse, batch ? "call " + program : program,
                           program)
               ? Next::Quit
               : Next::Stay;
  }
  ShowNotice(s.console, "To run a program it must be of the type \".exe\", \".com\", or \".bat\".");
  return Next::Stay;
}

}  // namespace iconbook
