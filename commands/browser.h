#pragma once
// "Run...": browse the directories for any program and run it through the launch form.

#include <string>

namespace iconbook {

void BrowseAndRun();
// The directory "[..]" leads to: everything before the last backslash, so C:\GAMES gives C:
// and C:\ gives C:, which lists the root; a bare drive stays as it is.
std::string ParentDirectory(const std::string& directory);

}  // namespace iconbook
