#pragma once
// The desktop's installed applications: the freedesktop desktop entries found as
// applications/*.desktop under $XDG_DATA_HOME and each directory of $XDG_DATA_DIRS. An entry id
// is its path below applications/ with '/' made '-'; the first directory holding an id wins,
// even when that entry hides the application.

#include <cstddef>
#include <string>
#include <vector>

namespace iconbook {

struct DesktopApplication {
  std::string id;    // "org.example.Editor.desktop"
  std::string name;  // in the user's language when the entry has it (MessagesLocale)
  std::string exec;  // the Exec value, string escapes undone, field codes still in it
  std::string icon;
  std::string path;  // the working directory, "" when not given
  bool terminal = false;
  std::vector<std::string> categories;
};

// A desktop entry is a few kilobytes; one beyond this is not read.
inline constexpr std::size_t kLargestDesktopEntry = 1024 * 1024;

// An entry that could not be read, by its id, and why.
struct SkippedEntry {
  std::string id;
  std::string why;
};
// What a look at the installed applications found: the shown applications (Type=Application,
// not NoDisplay, not Hidden, with an Exec and a Name, and whose TryExec, when given, names a
// program that exists), the entries that could not be read (no permission, too large, not a
// file), and an I/O error that stopped the look ("" when none): a faulty disk is never taken
// for fewer applications.
struct ApplicationScan {
  std::vector<DesktopApplication> applications;
  std::vector<SkippedEntry> skipped;
  std::string error;
};
ApplicationScan ScanApplications();

// The program and its arguments of an Exec value as the desktop entry rules read it: split at
// blanks, double quotes grouping (with \", \`, \$ and \\ inside), field codes removed (%%
// made %). False, with why, for an Exec the rules call invalid: an unclosed quote, a reserved
// character outside quotes, an unescaped $ or ` inside them, an unknown field code, an "=" in
// the program's name, or no program at all.
bool SplitExec(const std::string& exec, std::vector<std::string>& argv, std::string& why);

// The data directories in the order they are searched: $XDG_DATA_HOME (default
// ~/.local/share), then $XDG_DATA_DIRS (default /usr/local/share:/usr/share).
std::vector<std::string> DataDirectories();

// Reads the [Desktop Entry] group of one file's text. Returns false when the entry is not a
// shown application (the rules of ScanApplications, TryExec included).
bool ParseDesktopEntry(const std::string& text, DesktopApplication& application);

// The user's language for messages as the desktop-entry rules take it: the first of LC_ALL,
// LC_MESSAGES and LANG that is set, such as "es_ES.UTF-8"; "" for C and POSIX.
std::string MessagesLocale();
// The locales a localised key (Name[es_ES]) may name for that language, best first: for
// lang_COUNTRY.ENCODING@MODIFIER, lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, lang
// (the encoding plays no part); none for "".
std::vector<std::string> LocaleMatches(const std::string& locale);

// The name a desktop menu gives one of its directories in the user's language: the Name[...]
// of the first of the files (such as "Development.directory") found in desktop-directories/
// of the data directories; "" when none has a translation for that language.
std::string TranslatedDirectoryName(const std::vector<std::string>& file_names);

}  // namespace iconbook
