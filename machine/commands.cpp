#include "machine/commands.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "base/desk_files.h"
#include "base/fatal.h"
#include "host/file_calls.h"
#include "host/host_files.h"
#include "machine/channels.h"
#include "machine/dos_path.h"
#include "machine/machine.h"

namespace iconbook {

namespace {

char Folded(char ch) {
  return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// '*' and '?' against the whole name, ignoring case; backtracks only to the last '*'.
bool WildcardMatch(const std::string& name, const std::string& pattern) {
  std::size_t n = 0, p = 0;
  std::size_t star = std::string::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Folded(pattern[p]) == Folded(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

enum class Kind { Directory, File, Other };

struct Entry {
  std::string name;
  Kind kind;
};

// A name longer than the file system allows names nothing that could be there.
bool MeansMissing(int error) {
  return error == ENOENT || error == ENOTDIR || error == ELOOP || error == ENAMETOOLONG;
}

// Symlinks count as what they point to; a dangling one, a device or a pipe is neither a
// file nor a directory, which is all a DOS listing ever shows. A look-up that fails for any
// other reason than "not there" is reported rather than left out of the listing.
Kind KindOf(const std::string& path) {
  struct stat info;
  if (StatCall(path.c_str(), &info) != 0) {
    if (MeansMissing(errno)) return Kind::Other;
    Fatal("cannot look for '" + path + "': " + std::strerror(errno));
  }
  if (S_ISDIR(info.st_mode)) return Kind::Directory;
  if (S_ISREG(info.st_mode)) return Kind::File;
  return Kind::Other;
}

bool ByName(const Entry& a, const Entry& b) {
  const std::size_t common = std::min(a.name.size(), b.name.size());
  for (std::size_t i = 0; i < common; ++i) {
    const char x = Folded(a.name[i]), y = Folded(b.name[i]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
  return a.name < b.name;  // same but for case: the exact bytes keep the order stable
}

struct Listing {
  std::optional<std::string> directory;  // host path; empty when there is nothing to list
  std::string pattern;
};

bool HasWildcards(const std::string& text) {
  return text.find_first_of("*?") != std::string::npos;
}

// Splits PATTERN into the directory to list and the name pattern within it. As in DOS, a bare
// "C:" is the current directory, no name means every name, and a name that is a directory
// lists what is in it.
Listing SplitPattern(const std::string& argument) {
  Listing listing;
  const std::size_t slash = argument.find_last_of("\\/");
  std::string directory = ".";
  std::string name = argument;
  if (slash != std::string::npos) {
    directory = argument.substr(0, slash + 1);  // keeps "C:\" the root, not "C:"
    name = argument.substr(slash + 1);
  } else if (argument.size() >= 2 && argument[1] == ':') {
    directory = argument.substr(0, 2);
    name = argument.substr(2);
  }
  listing.directory = HostPath(directory);
  listing.pattern = name.empty() ? "*.*" : name;
  if (listing.directory && !name.empty() && !HasWildcards(name)) {
    const std::optional<std::string> whole = HostPath(argument);
    if (whole && KindOf(*whole) == Kind::Directory) {
      listing.directory = whole;
      listing.pattern = "*.*";
    }
  }
  return listing;
}

std::vector<Entry> Matching(const std::string& argument) {
  std::vector<Entry> entries;
  const Listing listing = SplitPattern(argument);
  if (!listing.directory) return entries;
  // A directory that is not there lists nothing, as "dir" does, and so does one the user may
  // not read (the browser shows it empty, as before); any other failure is reported, so that
  // "no match" never hides a faulty disk.
  DIR* dir = OpenDirCall(listing.directory->c_str());
  if (dir == nullptr) {
    if (MeansMissing(errno) || errno == EACCES) return entries;
    Fatal("cannot list '" + *listing.directory + "': " + std::strerror(errno));
  }
  const std::string prefix = *listing.directory == "/" ? "/" : *listing.directory + "/";
  // The kind the directory gives with each name; only a link, or a file system that does not
  // say, needs a look at the file itself.
  std::vector<std::pair<std::string, unsigned char>> names;
  for (;;) {
    const dirent* entry = ReadDirCall(dir);
    if (entry == nullptr) {
      const int error = errno;
      CloseDirCall(dir);
      if (error != 0) Fatal("cannot list '" + *listing.directory + "': " + std::strerror(error));
      break;
    }
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;
    if (MatchesDosPattern(name, listing.pattern)) names.emplace_back(name, entry->d_type);
  }
  // Looked at once the directory is closed, so that a report never leaves it open.
  for (const auto& [name, type] : names) {
    const Kind kind = type == DT_DIR                         ? Kind::Directory
                      : type == DT_REG                       ? Kind::File
                      : type == DT_LNK || type == DT_UNKNOWN ? KindOf(prefix + name)
                                                             : Kind::Other;
    if (kind != Kind::Other) entries.push_back({name, kind});
  }
  return entries;
}

std::string Listed(CommandForm form, const std::string& argument) {
  std::vector<Entry> entries = Matching(argument);
  if (form == CommandForm::DirFilesSorted || form == CommandForm::DirDirectoriesSorted) {
    const Kind keep = form == CommandForm::DirFilesSorted ? Kind::File : Kind::Directory;
    std::erase_if(entries, [keep](const Entry& e) { return e.kind != keep; });
  }
  if (form == CommandForm::DirSorted)
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      if (a.kind != b.kind) return a.kind == Kind::Directory;
      return ByName(a, b);
    });
  else
    std::sort(entries.begin(), entries.end(), ByName);
  std::string text;
  for (const Entry& e : entries) text += e.name + "\r\n";
  return text;
}

void Rename(const std::string& from, const std::string& to) {
  const std::string what = "cannot rename '" + from + "' to '" + to + "': ";
  const std::optional<std::string> host_from = HostPath(from);
  const std::optional<std::string> host_to = HostPath(to);
  if (!host_from || !host_to) Fatal(what + "no such drive");
  if (RenameCall(host_from->c_str(), host_to->c_str()) != 0)
    Fatal(what + (errno == ENOENT ? std::string("no such file") : std::strerror(errno)));
  // The new name reaches the disk too, so that a power loss does not take it back.
  SyncDirectory(DirectoryOf(*host_to));
}

// The channel is not left open when the command fails; the first report is the one kept.
void CloseQuietly(Machine& machine, int channel) {
  try {
    CloseChannel(machine, channel);
  } catch (const FatalError&) {
  }
}

}  // namespace

bool MatchesDosPattern(const std::string& name, const std::string& pattern) {
  if (WildcardMatch(name, pattern)) return true;
  const std::size_t size = pattern.size();
  // "go.*" also names plain "go", and "go." names only that.
  if (size >= 2 && pattern.compare(size - 2, 2, ".*") == 0)
    return WildcardMatch(name, pattern.substr(0, size - 2));
  if (size >= 1 && pattern[size - 1] == '.' && name.find('.') == std::string::npos)
    return WildcardMatch(name, pattern.substr(0, size - 1));
  return false;
}

void RunCommand(Machine& machine, CommandForm form, const std::string& argument,
                const std::string& output_file, const std::string& second) {
  if (form == CommandForm::Rename) {
    Rename(argument, second);
    return;
  }
  // The output file exists, empty, before the command runs, as with a DOS redirection; so a
  // listing of its own directory includes it.
  const int channel = FreeChannel(machine);
  OpenChannel(machine, output_file, channel, ChannelMode::Output);
  std::string text;
  try {
    if (form == CommandForm::Cd)
      text = DosCurrentDirectory() + "\r\n";
    else if (form == CommandForm::Echo)
      text = argument + " \r\n";
    else
      text = Listed(form, argument);
  } catch (const FatalError&) {
    CloseQuietly(machine, channel);
    throw;
  }
  WriteText(machine, channel, text);
  CloseChannel(machine, channel);
}

std::string CurrentDirectoryThroughCd(Machine& machine) {
  RunCommand(machine, CommandForm::Cd, "", kScratchFile);
  const int channel = FreeChannel(machine);
  OpenChannel(machine, kScratchFile, channel, ChannelMode::Input);
  // The whole line: a directory's name may hold commas, quotes and blanks.
  const std::string directory = ReadLine(machine, channel);
  CloseChannel(machine, channel);
  return directory;
}

}  // namespace iconbook
