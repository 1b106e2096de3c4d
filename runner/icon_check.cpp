#include "runner/icon_check.h"

#include <memory_resource>
#include <optional>
#include <utility>

#include "base/image_buffer.h"
#include "base/page.h"
#include "book/book_cache.h"
#include "book/book_file.h"
#include "book/book_index.h"
#include "book/kept_book.h"
#include "host/dos_engine.h"
#include "host/host_files.h"
#include "machine/dos_drives.h"
#include "pictures/picture.h"
#include "runner/directory_lookups.h"
#include "runner/dos_icon_check.h"
#include "runner/program_line.h"
#include "runner/wrapped_program.h"

namespace iconbook {

namespace {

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

// One look at icons, a page's or the whole book's: what it found of each directory, each
// program in a directory and each picture is kept while it lasts, so icons that share them are
// looked at once. Nothing changes the current directory: the icon's directory is looked in
// from where the launcher is.
class IconLook {
 public:
  explicit IconLook(bool dos_desk) : dos_desk_(dos_desk) {}

  // What is wrong with the icon, as WhyIconIsBroken says it.
  std::string Problem(const StoredIcon& icon) {
    const bool host_directory = !icon.directory.empty() && icon.directory[0] == '/';
    if (!dos_desk_ || host_directory) {
      Directory& directory = DirectoryOf(icon.directory);
      if (!directory.why.empty()) return std::string(directory.why);
      if (!dos_desk_) {
        const KeptText& why = ProgramProblem(directory, icon.program);
        if (!why.empty()) return std::string(why);
      }
    } else if (std::string why = DosProblem(icon); !why.empty()) {
      return why;
    }
    if (!PictureLoads(icon.picture)) return "the picture " + icon.picture + " cannot be loaded";
    return "";
  }

 private:
  // A DOS icon's problem through the desk's drives, read once a look.
  std::string DosProblem(const StoredIcon& icon) {
    if (!drives_) {
      drives_ = DeskDrives(".");
      if (*drives_) dos_desk_name_ = DeskOnDrives(**drives_, ".").path;
    }
    if (!*drives_) return "";
    return DosIconProblem(**drives_, dos_desk_name_, icon.program, icon.directory);
  }

  struct Directory {
    using allocator_type = std::pmr::polymorphic_allocator<>;
    explicit Directory(const allocator_type& arena) : host(arena), why(arena), programs(arena) {}
    KeptText host;  // where the line would run: "" for the launcher's own directory
    KeptText why;   // "" when it can be entered
    // What is wrong with each program line run there ("" when nothing is).
    KeptMap<KeptText> programs;
  };

  // Found as the cycle's change of directory finds it: a DOS or host path, from the desk.
  Directory& DirectoryOf(const std::string& directory) {
    if (const auto kept = directories_.find(directory); kept != directories_.end())
      return kept->second;
    Directory& found =
        directories_.try_emplace(KeptText(directory, directories_.get_allocator())).first->second;
    if (!directory.empty()) {
      DirectoryFiles desk(lookups_, "");
      const std::optional<std::string> host = desk.HostPath(directory);
      if (host && !host->empty() && lookups_.CanEnter(*host))
        found.host = *host;
      else
        found.why = "the directory " + directory +
                    (host && IsDirectory(*host) ? " cannot be entered" : " does not exist");
    }
    return found;
  }

  const KeptText& ProgramProblem(Directory& directory, const std::string& program) {
    if (const auto kept = directory.programs.find(program); kept != directory.programs.end())
      return kept->second;
    DirectoryFiles files(lookups_, std::string(directory.host));
    const ProgramPlan plan = PlanProgramLine(program, files);
    std::string why;
    switch (plan.way) {
      case ProgramWay::NotRun:
        why = plan.failure.Text();
        if (why.starts_with("Not run: ")) why.erase(0, 9);
        break;
      case ProgramWay::Shell: {
        const std::string command = PlainCommandOf(plan.shell_line);
        if (!command.empty() && !files.CommandFound(command))
          why = "the program " + command + " cannot be found" + PackageHint(command);
        else
          why = WrappedProgramProblem(plan.shell_line, std::string(directory.host));
        break;
      }
      case ProgramWay::Nothing:
      case ProgramWay::Native:
      case ProgramWay::Dos:
        break;
    }
    KeptText& kept =
        directory.programs.try_emplace(KeptText(program, directory.programs.get_allocator()))
            .first->second;
    kept = why;
    return kept;
  }

  // Pictures are named from the desk's directory.
  bool PictureLoads(const std::string& picture) {
    if (const auto kept = pictures_.find(picture); kept != pictures_.end()) return kept->second;
    const bool loads = !TryLoadPicture(picture, picture_);
    pictures_.try_emplace(KeptText(picture, pictures_.get_allocator()), loads);
    return loads;
  }

  bool dos_desk_;
  std::optional<std::optional<DosDrives>> drives_;  // read when a DOS icon is first looked at
  std::string dos_desk_name_;
  HostLookups lookups_;
  KeptMap<Directory> directories_{lookups_.arena()};
  KeptMap<bool> pictures_{lookups_.arena()};
  ImageBuffer picture_{"check", kSmallBufferWords};
};

// What an icon is looked up by in the start's checks: all that the check reads of it (whether
// the desk is a DOS desk stays as it is for a start).
std::string CheckKey(const StoredIcon& icon) {
  return icon.picture + '\0' + icon.program + '\0' + icon.directory;
}

}  // namespace

std::string WhyIconIsBroken(const StoredIcon& icon) {
  return IconLook(IsDosDesk()).Problem(icon);
}

std::vector<char> FindBrokenIcons(CheckedIcons& checked, const Page& page) {
  std::optional<IconLook> look;  // the desk's kind read only when an icon is looked at
  std::vector<char> broken(static_cast<std::size_t>(page.IconCount) + 1, 0);
  for (int i = 1; i <= page.IconCount; ++i) {
    const StoredIcon icon = TableIcon(page, i);
    const std::string key = CheckKey(icon);
    auto found = checked.broken.find(key);
    if (found == checked.broken.end()) {
      if (!look) look.emplace(IsDosDesk());
      found = checked.broken.emplace(key, !look->Problem(icon).empty()).first;
    }
    broken[static_cast<std::size_t>(i)] = found->second ? 1 : 0;
  }
  return broken;
}

std::optional<std::vector<BrokenIcon>> BrokenIconsOfTheBook(CheckedIcons& checked, KeptBook& kept,
                                                            const CheckProgress& progress) {
  std::vector<BrokenIcon> broken;
  IconLook look(IsDosDesk());
  const std::shared_ptr<const BookIndex> book = CurrentBook(kept);
  const int pages = static_cast<int>(book->pages.size());
  const auto goes_on = [&](std::size_t p) {
    return !progress || progress(static_cast<int>(p + 1), pages);
  };
  for (std::size_t p = 0; p < book->pages.size(); ++p) {
    if (!goes_on(p)) return std::nullopt;
    const Book page = PageItems(*book, p);
    for (std::size_t i = 0; i < page.icons.size(); ++i) {
      if (!goes_on(p)) return std::nullopt;
      const StoredIcon icon = ReadIconBlock(page, page.icons[i]);
      std::string why = look.Problem(icon);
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
