#pragma once
// "Import Applications...": the desktop's installed applications as new pages at the end of
// the book, one page per main category, each icon's picture made from the application's own
// icon. The command asks first; iconbook-import does the same without asking.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "book/book_file.h"
#include "commands/next.h"
#include "host/desktop_entries.h"
#include "host/icon_theme.h"
#include "pictures/picture_convert.h"

namespace iconbook {

struct CommandParts;

struct ImportedIcon {
  std::string id;  // the desktop entry's id
  std::string name;
  std::string program;
  std::string directory;
  IconFile icon;
  int x = 0, y = 0;
};

struct ImportedPage {
  std::string title;
  std::vector<ImportedIcon> icons;
};

struct ImportPlan {
  std::vector<ImportedPage> pages;
  int icon_count = 0;
  // Entries left out, each with why: unreadable, an invalid Exec, what the book cannot hold.
  std::vector<SkippedEntry> skipped;
  // A fault of the disk while the entries were read: then nothing is to be added.
  std::string error;
  // Filled by WriteImport: the icons that got our own picture, and why.
  std::vector<SkippedEntry> generic_pictures;
};

// An application as the import makes its icon: its program line, its directory (the entry's
// Path, else the home directory) and its icon file; nullopt when its Exec is invalid or the book
// cannot hold the line or the directory.
std::optional<ImportedIcon> ImportedIconOf(const DesktopApplication& application);
// Writes the icon's picture into the current directory, never over a file, made from its icon
// file (or our own picture when it has none) and placed so that it is centred where a full-size
// one would stand (icon.x and icon.y move); returns its name: `planned` when given and still
// free. An icon that gets our own picture for want of a usable one of its own is added to
// `generic`, when given.
std::string WriteIconPicture(CommandParts& s, ImportedIcon& icon,
                             std::vector<SkippedEntry>* generic = nullptr,
                             const std::string& planned = "");
// Writes the image under STEM.pic, else STEM-2.pic, ... the first name no file has; returns it.
// `before_write`, when given, is told the name just before the file is made.
std::string WriteNewPicture(CommandParts& s, const std::string& stem, const DeskImage& image,
                            const std::function<void(const std::string&)>& before_write = {});
// As WriteNewPicture, but a picture that cannot be written (a full disk) gives "", with why and
// the error number, for the caller to tell.
std::string TryWriteNewPicture(CommandParts& s, const std::string& stem, const DeskImage& image,
                               std::string& why, int& error,
                               const std::function<void(const std::string&)>& before_write = {});
// Our own picture for a program: a small window with a title bar.
DeskImage ProgramPicture();

// " WHAT N entries: ID (why), ...." for a summary, "" for none.
std::string SkippedSummary(const std::string& what, const std::vector<SkippedEntry>& entries);

// The program line of an Exec value: the argument list the desktop entry rules read from it
// (field codes removed, "%%" made "%"), a program that needs a terminal started in one, written
// so that the relaunch cycle runs exactly that list and never a shell's reading of it. An Exec
// the rules call invalid, or an argument no program line can hold, gives no line and the
// problem.
struct ExecLine {
  std::string line;
  std::string problem;
};
ExecLine ProgramLineOfExec(const std::string& exec, bool terminal);
std::string ProgramLineFromExec(const std::string& exec, bool terminal);
// The page a category list belongs on: the title of its first main category, else "Other".
std::string CategoryTitle(const std::vector<std::string>& categories);

// Reads the desktop's applications and the book in the current directory; the pages the
// applications the book does not hold yet would go on.
ImportPlan PlanImport();
// Writes each icon's picture into the current directory (never over a file) and appends the
// plan's pages to book.dat in one rewrite, its bytes kept. The pictures' names are filled in.
// Nothing is written when book.dat is read-only.
// A write that fails, or finds book.dat read-only, removes the pictures it wrote.
Written WriteImport(CommandParts& s, ImportPlan& plan, std::vector<std::string>& picture_names);
// The plan's pages at the end of book.dat, each icon with its picture's name.
Written AppendImportedPages(CommandParts& s, const ImportPlan& plan,
                            const std::vector<std::string>& picture_names);

// The menu command.
Next ImportApplications(CommandParts& s);

}  // namespace iconbook
