#pragma once
// Program lines that start a program through another: a terminal (`x-terminal-emulator -e PROG
// ARGS`, as the sample desk and the import write them) and the desktop's opener (`xdg-open
// TARGET`, as the sample desk and a dropped file's icon do). The wrapper itself is found, yet
// the icon does nothing: the terminal closes at once when PROG is missing, and xdg-open says
// "no method available" when nothing opens TARGET. Looks only; runs nothing.

#include <string>

namespace iconbook {

// What is wrong with a shell line that wraps a program, in words that follow "PAGE: PROGRAM: "
// ("the program editor cannot be found: install the nano package"); "" when nothing is, when
// the line wraps nothing, and whenever the look cannot tell (a line a shell would expand, a
// desktop environment's own opener, a file whose type only its contents tell). A relative
// program or target is looked for from `directory` ("" for the current directory).
std::string WrappedProgramProblem(const std::string& shell_line, const std::string& directory);

// ": install the PACKAGE package" for a program, or a kind of target xdg-open opens (a MIME
// type), that the sample desk starts and a Debian package the iconbook package depends on or
// recommends provides; "" for any other.
std::string PackageHint(const std::string& program_or_type);

}  // namespace iconbook
