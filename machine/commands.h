#pragma once
// The command interpreter's forms, served directly against the host's file system. A form and
// its arguments are separate values, never one line to be parsed, so a name that came from the
// user or from a file can never add a redirection, a second command or a shell. Each form
// leaves in its output file (created or replaced) exactly the lines the command would print.

#include <string>

namespace iconbook {

struct Machine;

enum class CommandForm {
  DirSorted,             // dir/b/o PATTERN: bare names, directories first, by name ignoring case
  DirFilesSorted,        // dir/a:-d/b/o PATTERN: files only, by name
  DirDirectoriesSorted,  // dir/a:d/b/o PATTERN: directories only, never "." or "..", by name
  DirBare,               // dir/b PATTERN: bare names
  Cd,                    // cd: the current drive and directory, such as C:\home\ann\desk
  Echo,                  // echo TEXT: the text and the blank that stood before the redirection
  Rename,                // rename FROM TO: FROM takes the name TO, replacing it in one step
};

// PATTERN is a DOS name or pattern with '*' and '?', optionally with a directory before it;
// names match without regard to case and hidden dot-files are left out. Nothing at all is
// written when nothing matches. For Rename, argument is FROM and second is TO, and there is
// no output file.
void RunCommand(Machine& machine, CommandForm form, const std::string& argument,
                const std::string& output_file, const std::string& second = "");

// Runs "cd > junk" and reads its whole line back: the current drive and directory.
std::string CurrentDirectoryThroughCd(Machine& machine);

// Whether a host name matches a DOS pattern ("*.*" matches every name, "go.*" also "go").
bool MatchesDosPattern(const std::string& name, const std::string& pattern);

}  // namespace iconbook
