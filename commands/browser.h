#pragma once
// "Run...": browse the directories for any program and run it through the launch form (then
// the launcher ends: Quit).

#include <string>

#include "commands/next.h"

namespace iconbook {

struct DeskSession;

Next BrowseAndRun(DeskSession& s);
// The directory "[..]" leads to: everything before the last backslash, so C:\GAMES gives C:
// and C:\ gives C:, which lists the root; a bare drive stays as it is.
std::string ParentDirectory(const std::string& directory);

}  // namespace iconbook
