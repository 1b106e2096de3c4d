#include "runner/icon_check.h"

#include <cstdlib>
#include <optional>

#include "base/fatal.h"
#include "base/image_buffer.h"
#include "base/page.h"
#include "book/book_cache.h"
#include "book/book_file.h"
#include "book/book_index.h"
#include "book/kept_book.h"
#include "host/dos_engine.h"
#include "host/host_files.h"
#include "machine/dos_path.h"
#include "pictures/picture.h"
#include "runner/program_line.h"
#include "runner/wrapped_program.h"

namespace iconbook {

namespace {

// Looks from the icon's directory, as the cycle is in it when it runs the line, and comes back
// to the desk whatever happens: a desk that cannot be entered again ends the run with a report,
// never leaves a later save writing into the icon's directory. nullopt when the directory
// cannot be entered.
template <class Look>
std::optional<std::string> FromDirectory(const std::string& directory, Look look) {
  if (directory.empty()) return look();
  const std::string desk = AbsolutePath(".");
  if (!ChangeDirectory(directory)) return std::nullopt;
  std::optional<std::string> found;
  try {
    found = look();
  } catch (...) {
    ChangeDirectory(desk);
    throw;
  }
  if (!ChangeDirectory(desk)) Fatal("Cannot enter the desk directory " + desk + " again");
  return found;
}

// Words a shell runs without a file of that name.
bool IsShellWord(const std::string& word) {
  static constexpr const char* kWords[] = {
      "!",      ".",       ":",        "[",     "alias",    "bg",     "break", "case",
      "cd",     "command", "continue", "do",    "echo",     "eval",   "exec",  "exit",
      "export", "false",   "fg",       "for",   "getopts",  "hash",   "if",    "jobs",
      "kill",   "printf",  "pwd",      "read",  "readonly", "return", "set",   "shift",
      "test",   "times",   "trap",     "true",  "type",     "ulimit", "umask", "unalias",
      "unset",  "until",   "wait",     "while", "{",        "("};
  for (const char* shell : kWords)
    if (word == shell) return true;
  return false;
}

// Whether a command name is found as the shell would find it: a path as it stands, a bare name
// on PATH.
bool CommandFound(const std::string& word) {
  return word.find('/') != std::string::npos ? IsExecutableFile(word) : !FindOnPath(word).empty();
}

// The command a shell line starts with, when it is a plain name the check can look for; "" for
// anything else (an assignment, quotes, a redirection, the shell's own words).
std::string PlainCommandOf(const std::string& line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return "";
  const std::size_t end = line.find_first_of(" \t", start);
  const std::string word = line.substr(start, end == std::string::npos ? end : end - start);
  for (const char c : word) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_' || c == '-' || c == '+' || c == '/' ||
                       static_cast<unsigned char>(c) >= 0x80;
    if (!plain) return "";
  }
  return IsShellWord(word) ? "" : word;
}

std::string ProgramProblem(const std::string& program) {
  const ProgramPlan plan = PlanProgramLine(program);
  switch (plan.way) {
    case ProgramWay::NotRun: {
      std::string why = plan.failure.Text();
      if (why.starts_with("Not run: ")) why.erase(0, 9);
      return why;
    }
    case ProgramWay::Shell: {
      const std::string command = PlainCommandOf(plan.shell_line);
      if (!command.empty() && !CommandFound(command))
        return "the program " + command + " cannot be found" + PackageHint(command);
      return WrappedProgramProblem(plan.shell_line, "");
    }
    case ProgramWay::Nothing:
    case ProgramWay::Native:
    case ProgramWay::Dos:
      break;
  }
  return "";
}

std::string Problem(const StoredIcon& icon, bool dos_desk) {
  const bool host_directory = !icon.directory.empty() && icon.directory[0] == '/';
  if (!dos_desk || host_directory) {
    const std::optional<std::string> why = FromDirectory(
        icon.directory, [&] { return dos_desk ? std::string() : ProgramProblem(icon.program); });
    if (!why) {
      const std::optional<std::string> host = HostPath(icon.directory);
      return "the directory " + icon.directory +
             (host && IsDirectory(*host) ? " cannot be entered" : " does not exist");
    }
    if (!why->empty()) return *why;
  }
  ImageBuffer picture("check", kSmallBufferWords);
  if (TryLoadPicture(icon.picture, picture))
    return "the picture " + icon.picture + " cannot be loaded";
  return "";
}

// What an icon is looked up by in the start's checks: all that the check reads of it (whether
// the desk is a DOS desk stays as it is for a start).
std::string CheckKey(const StoredIcon& icon) {
  return icon.picture + '\0' + icon.program + '\0' + icon.directory;
}

}  // namespace

std::string WhyIconIsBroken(const StoredIcon& icon) {
  return Problem(icon, IsDosDesk());
}

std::vector<char> FindBrokenIcons(CheckedIcons& checked, const Page& page) {
  std::optional<bool> dos_desk;  // read only when an icon is looked at
  std::vector<char> broken(static_cast<std::size_t>(page.IconCount) + 1, 0);
  for (int i = 1; i <= page.IconCount; ++i) {
    const StoredIcon icon = TableIcon(page, i);
    const std::string key = CheckKey(icon);
    auto found = checked.broken.find(key);
    if (found == checked.broken.end()) {
      if (!dos_desk) dos_desk = IsDosDesk();
      found = checked.broken.emplace(key, !Problem(icon, *dos_desk).empty()).first;
    }
    broken[static_cast<std::size_t>(i)] = found->second ? 1 : 0;
  }
  return broken;
}

std::vector<BrokenIcon> BrokenIconsOfTheBook(CheckedIcons& checked, KeptBook& kept) {
  std::vector<BrokenIcon> broken;
  const bool dos_desk = IsDosDesk();
  const std::shared_ptr<const BookIndex> book = CurrentBook(kept);
  for (std::size_t p = 0; p < book->pages.size(); ++p) {
    const Book page = PageItems(*book, p);
    for (std::size_t i = 0; i < page.icons.size(); ++i) {
      const StoredIcon icon = ReadIconBlock(page, page.icons[i]);
      std::string why = Problem(icon, dos_desk);
      // The desk's marks follow what this look found.
      checked.broken[CheckKey(icon)] = !why.empty();
      if (why.empty()) continue;
      broken.push_back({static_cast<int>(p + 1), static_cast<int>(i + 1),
                        std::string(book->pages[p].title), icon.program, std::move(why)});
    }
  }
  return broken;
}

}  // namespace iconbook
