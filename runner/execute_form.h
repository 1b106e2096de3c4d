#pragma once
// The two forms of execute.bat the launcher writes, recognised exactly: the launch form
// ("@echo off", "cd DIR", the program line, empty or not, "cd DIR", "jot.bat") and the
// farewell form (one "@echo TEXT" line). Anything else is some other batch file, for the DOS
// engine.

#include <cstddef>
#include <string>

namespace iconbook {

// Beside execute.bat: the name of the file "Run..." chose, so the program line is known to
// name a file and is never read as a command line.
inline constexpr const char* kChosenFileName = "execute.nam";

// The most execute.bat holds: the launcher's forms are a few lines.
inline constexpr std::size_t kLargestExecuteBat = 64 * 1024;

struct ExecuteForm {
  // Refused: an execute.bat that the launcher cannot have written (a link, a pipe, a device, a
  // file of another user's, one too large or holding a NUL byte), which is never run.
  enum class Kind { Missing, Launch, Farewell, Other, Refused };
  Kind kind = Kind::Missing;
  std::string directory;         // launch: line 2 after "cd "
  std::string program_line;      // launch: line 3 as written
  std::string return_directory;  // launch: line 4 after "cd "
  std::string farewell;          // farewell: the text after "@echo "
  bool names_file = false;       // launch from "Run...": the program line names a file
  std::string chosen_file;       // and this is its name
  std::string refusal;           // refused: why
  std::string text;              // other: the batch file as it was read and checked
};

// Reads execute.bat (and execute.nam) of the current directory, as the launcher's own files
// only: regular files of this user's, of at most kLargestExecuteBat bytes, without NUL bytes.
ExecuteForm ReadExecuteForm();
// The form of a batch file's text, lines ended by CR LF or LF.
ExecuteForm ExecuteFormOf(const std::string& text);

// The lines the launcher writes, each ended by CR LF: the launch form of a program line run in
// `directory`, coming back to `return_directory`; and the farewell form.
std::string LaunchFormText(const std::string& directory, const std::string& program_line,
                           const std::string& return_directory);
std::string FarewellFormText(const std::string& farewell);

}  // namespace iconbook
