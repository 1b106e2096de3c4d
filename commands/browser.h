#pragma once
// "Run...": browse the directories for any program and run it through the launch form (then
// the launcher ends: Quit).

#include <string>
#include <string_view>

#include "commands/next.h"

namespace iconbook {

struct CommandParts;

Next BrowseAndRun(CommandParts& s);

// A file chosen in the browser: the directory listed (a DOS path) and the file's name there.
struct BrowsedFile {
  std::string directory;
  std::string name;
};
// Lists `start` and lets the user go down into its directories and up, the directory listed
// on the top row after `what` ("Run... in C:\GAMES"), until a file is chosen; its name is ""
// when the list was cancelled.
BrowsedFile BrowseForFile(CommandParts& s, const std::string& start, std::u32string_view what);
// Writes the list for the directory into junk: its files, "[..]", then its subdirectories
// between brackets. Returns the number of files, so entries can be told apart by number.
int ListDirectory(CommandParts& s, const std::string& directory);
// The directory "[..]" leads to: everything before the last backslash, so C:\GAMES gives C:
// and C:\ gives C:, which lists the root; a bare drive stays as it is.
std::string ParentDirectory(const std::string& directory);

}  // namespace iconbook
