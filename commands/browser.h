#pragma once
// "Run...": browse the directories for any program and run it through the launch form (then
// the launcher ends: Quit).

#include <string>

#include "commands/next.h"

namespace iconbook {

struct CommandParts;

Next BrowseAndRun(CommandParts& s);
// Writes the list for the directory into junk: its files, "[..]", then its subdirectories
// between brackets. Returns the number of files, so entries can be told apart by number.
int ListDirectory(CommandParts& s, const std::string& directory);
// The directory "[..]" leads to: everything before the last backslash, so C:\GAMES gives C:
// and C:\ gives C:, which lists the root; a bare drive stays as it is.
std::string ParentDirectory(const std::string& directory);

}  // namespace iconbook
