#pragma once
// A file dropped onto the desk becomes an icon where it fell: a desktop entry (.desktop) as the
// import makes one (its program line, its directory, its converted icon); a program (one the
// host runs, or a DOS program) runs itself; a directory opens with xdg-open; any other file opens
// with its application, through xdg-open. One question, then one write of the book.
//
// No name from the file system is read as a command: a name a program line would read
// otherwise is in double quotes (which the runner and the shell both take as one word), a
// program starts with "./" so that no other program of that name is looked for, and a name
// holding a character that double quotes do not keep as it is ($, `, \ or ") is refused.

#include <optional>
#include <string>

#include "commands/import_applications.h"
#include "commands/next.h"

namespace iconbook {

struct CommandParts;
struct DosDrives;
struct DroppedFile;

struct DropPlan {
  enum class Kind { Application, Program, Directory, Document };
  Kind kind = Kind::Document;
  std::string name;  // for the question: the application's name, else the file's
  std::string program;
  std::string directory;                    // as the book keeps it
  std::optional<ImportedIcon> application;  // an entry's icon, to be converted
  std::string refusal;                      // why no icon can be made; "" when one can
};

// What the file at the host path would become. dos_drives: the drives of a DOS desk, whose DOS
// paths name its own drives (nullptr on any other desk): there a DOS program on one of them is
// kept as DOS reaches it (its drive's path, its DOS name), and any other directory as its host
// path. xdg_open: the host path of the program that opens files and directories with their
// applications; "" when there is none.
DropPlan PlanDrop(const std::string& host_path, const DosDrives* dos_drives,
                  const std::string& xdg_open);

// The command the main loop runs for a drop.
Next AddDroppedIcon(CommandParts& s, const DroppedFile& drop);

}  // namespace iconbook
