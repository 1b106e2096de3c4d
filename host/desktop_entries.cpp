/*
 * Finds the installed applications by walking the data directories in order of precedence, reading
 * each desktop file once per id and keeping those that ParseDesktopEntry accepts. Names are picked
 * in the user's language: MessagesLocale gives the locale, LocaleMatches ranks its forms, and
 * LocalisedValue keeps the best match seen. A fault of the disk ends the scan with an error, while
 * trouble with a single file only passes that file over. SplitExec is a separate step that turns
 * an Exec value, its string escapes already undone, into arguments.
 */
#include "host/desktop_entries.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "base/text.h"
#include "host/host_files.h"
#include "host/process.h"
#include "host/user_dirs.h"

namespace iconbook {

namespace {

// An unset variable and an empty one look the same to the callers, which fall back to a default
// for both.
std::string Getenv(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  // Empty parts are dropped, so the closing separator of a list adds nothing: "A;;B;" gives A and
  // B.
  while (std::getline(in, part, separator))
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// The string escapes of a desktop entry value: \s \n \t \r \\.
std::string Unescape(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash that ends the value has nothing to escape and is kept as it is.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    switch (value[++i]) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        // Other escapes (\; in lists, \" in Exec) are kept for the next reader.
        out += '\\';
        out += value[i];
    }
  }
  return out;
}

bool ProgramExists(const std::string& program) {
  // A name with a slash is tested as a path; only a bare name is looked for on PATH.
  if (program.find('/') != std::string::npos) return IsExecutableFile(program);
  return !FindOnPath(program).empty();
}

// Why reading failed, and whether that is a fault of the disk rather than of the one entry.
bool IsDiskFault(int error) {
  // The codes listed here concern one path, such as a missing or forbidden file; another code,
  // such as EIO, counts against the disk and stops the scan.
  return error != ENOENT && error != ENOTDIR && error != EACCES && error != EPERM &&
         error != EFBIG && error != EINVAL && error != ELOOP && error != ENAMETOOLONG;
}

// The desktop files below a directory, as (id, path); the id is the path below the
// applications directory with '/' made '-'. Links to directories are not followed, so a loop
// of links cannot hold the import up. A directory that cannot be listed for a fault of the
// disk sets the error.
void CollectEntries(const std::string& directory, const std::string& id_prefix,
                    std::vector<std::pair<std::string, std::string>>& entries, std::string& error) {
  const auto listed = ListHostDirectory(directory, true);
  if (!listed) {
    // The first error is the one kept, so a later fault in a sibling directory does not replace
    // it.
    if (IsDiskFault(errno) && error.empty())
      error = "cannot list " + directory + ": " + SystemReason(errno);
    return;
  }
  for (const HostEntry& entry : *listed) {
    const std::string path = directory + "/" + entry.name;
    // Each level adds its name to the prefix, so kde/foo.desktop gets the id "kde-foo.desktop".
    // The size test leaves out a file named just ".desktop", which is 8 characters long.
    if (entry.directory && !entry.link)
      CollectEntries(path, id_prefix + entry.name + "-", entries, error);
    else if (entry.regular && entry.name.size() > 8 && entry.name.ends_with(".desktop"))
      entries.emplace_back(id_prefix + entry.name, path);
  }
}

// Every desktop file below an applications directory, as (id, path), in a stable order.
std::vector<std::pair<std::string, std::string>> EntriesBelow(const std::string& applications,
                                                              std::string& error) {
  std::vector<std::pair<std::string, std::string>> entries;
  CollectEntries(applications, "", entries, error);
  // Pairs sort by id and then by path. When a-b.desktop and a/b.desktop share the id
  // "a-b.desktop", the first comes earlier because '-' sorts before '/', and it is the one
  // ScanApplications keeps.
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

// The order is the precedence: the user's own directory comes first, and both searches below let
// the earlier directory win.
std::vector<std::string> DataDirectories() {
  std::vector<std::string> dirs;
  std::string home_data = Getenv("XDG_DATA_HOME");
  if (home_data.empty() && !HomeDirectory().empty()) home_data = HomeDirectory() + "/.local/share";
  if (!home_data.empty()) dirs.push_back(home_data);
  std::string data_dirs = Getenv("XDG_DATA_DIRS");
  if (data_dirs.empty()) data_dirs = "/usr/local/share:/usr/share";
  for (const std::string& dir : SplitAt(data_dirs, ':')) dirs.push_back(dir);
  return dirs;
}

std::string MessagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string value = Getenv(name);
    if (value.empty()) continue;
    // The first variable that is not empty decides alone: LC_ALL=C gives "" even when LANG names a
    // language.
    return value == "C" || value == "POSIX" || value.starts_with("C.") ? "" : value;
  }
  return "";
}

// Lists the forms to look for, best first. "sr_RS.UTF-8@latin" loses its encoding and gives
// sr_RS@latin, sr_RS, sr@latin, sr; plain "de" gives only de.
std::vector<std::string> LocaleMatches(const std::string& locale) {
  if (locale.empty()) return {};
  const auto at = locale.find('@');
  const std::string modifier = at == std::string::npos ? "" : locale.substr(at);
  const std::string without_modifier = locale.substr(0, at);
  const std::string lang_country = without_modifier.substr(0, without_modifier.find('.'));
  const auto underscore = lang_country.find('_');
  const std::string lang = lang_country.substr(0, underscore);
  std::vector<std::string> matches;
  if (underscore != std::string::npos) {
    if (!modifier.empty()) matches.push_back(lang_country + modifier);
    matches.push_back(lang_country);
  }
  if (!modifier.empty()) matches.push_back(lang + modifier);
  matches.push_back(lang);
  return matches;
}

namespace {

// The value of a key of the [Desktop Entry] group in the user's language: KEY[locale] by the
// best match of MessagesLocale(), else KEY itself when `untranslated` allows it.
class LocalisedValue {
 public:
  explicit LocalisedValue(std::string key)
      : key_(std::move(key)), matches_(LocaleMatches(MessagesLocale())) {}

  // Takes in a line's key and value; true when the key was this one, in any language.
  bool Take(const std::string& key, const std::string& value) {
    if (key == key_) {
      untranslated_ = value;
      return true;
    }
    if (!key.starts_with(key_ + "[") || !key.ends_with("]")) return false;
    // For "Name[de]" this takes 8 - 4 - 2 = 2 characters from position 5, "de".
    const std::string locale = key.substr(key_.size() + 1, key.size() - key_.size() - 2);
    // Only ranks better than the one held are tried, so the order of the lines in the file does
    // not matter: with de_AT wanted, Name[de] never replaces Name[de_AT].
    for (std::size_t rank = 0; rank < matches_.size() && rank < best_rank_; ++rank)
      if (matches_[rank] == locale) {
        best_rank_ = rank;
        translated_ = value;
      }
    // A translation into some other language is used up too, so the caller does not go on to treat
    // it as another key.
    return true;
  }
  std::string translated() const { return translated_; }
  std::string value() const { return translated_.empty() ? untranslated_ : translated_; }

 private:
  std::string key_;
  std::vector<std::string> matches_;
  // The largest value stands for no match yet, so that any rank beats it.
  std::size_t best_rank_ = static_cast<std::size_t>(-1);
  std::string translated_;
  std::string untranslated_;
};

}  // namespace

// Fills in the application and tells whether it is one to offer. The fields found are set even
// when the result is false, and a key given twice keeps its last value.
bool ParseDesktopEntry(const std::string& text, DesktopApplication& application) {
  std::istringstream in(text);
  std::string line;
  bool in_entry = false;
  std::string type, try_exec;
  bool no_display = false, hidden = false;
  LocalisedValue name("Name");
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // Another group, such as a desktop action, switches reading off, so its own Name and Exec do
      // not overwrite those of the entry.
      in_entry = line == "[Desktop Entry]";
      continue;
    }
    if (!in_entry) continue;
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, equals));
    // Trimming comes before unescaping, so a space written as \s at either end of the value
    // survives.
    const std::string value = Unescape(Trim(line.substr(equals + 1)));
    if (name.Take(key, value)) continue;
    if (key == "Type")
      type = value;
    else if (key == "Exec")
      application.exec = value;
    else if (key == "TryExec")
      try_exec = value;
    else if (key == "Icon")
      application.icon = value;
    else if (key == "Path")
      application.path = value;
    else if (key == "Terminal")
      application.terminal = value == "true";
    else if (key == "NoDisplay")
      no_display = value == "true";
    else if (key == "Hidden")
      hidden = value == "true";
    else if (key == "Categories")
      application.categories = SplitAt(value, ';');
  }
  application.name = name.value();
  // Judged only after the last line, since the keys may stand in any order.
  if (type != "Application" || no_display || hidden) return false;
  if (application.exec.empty() || application.name.empty()) return false;
  return try_exec.empty() || ProgramExists(try_exec);
}

std::string TranslatedDirectoryName(const std::vector<std::string>& file_names) {
  // Without a language (C, POSIX) there is no translation to look for.
  if (LocaleMatches(MessagesLocale()).empty()) return "";
  // Directories are the outer loop, so a later file name in an earlier directory wins over the
  // first file name in a later one.
  for (const std::string& dir : DataDirectories())
    for (const std::string& file : file_names) {
      const std::optional<std::string> text = ReadHostFile(dir + "/desktop-directories/" + file);
      if (!text) continue;
      // The first file found is the desktop's own; its English name is left for ours.
      std::istringstream in(*text);
      std::string line;
      bool in_entry = false;
      LocalisedValue name("Name");
      while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') in_entry = line == "[Desktop Entry]";
        const auto equals = line.find('=');
        if (in_entry && equals != std::string::npos)
          name.Take(Trim(line.substr(0, equals)), Unescape(Trim(line.substr(equals + 1))));
      }
      // Empty when that file has no fitting translation; the search does not go on to other
      // directories.
      return name.translated();
    }
  return "";
}

ApplicationScan ScanApplications() {
  ApplicationScan scan;
  std::set<std::string> seen;
  for (const std::string& dir : DataDirectories()) {
    for (const auto& [id, path] : EntriesBelow(dir + "/applications", scan.error)) {
      // EntriesBelow has run in full before the first pass, so an error in listing ends the scan
      // before an entry of this directory is read.
      if (!scan.error.empty()) return scan;
      // The id counts as seen before the file is read or judged, so a user's entry marked Hidden
      // also hides the system's entry of the same id.
      if (!seen.insert(id).second) continue;
      const std::optional<std::string> text = ReadHostFile(path, kLargestDesktopEntry);
      if (!text) {
        if (IsDiskFault(errno)) {
          scan.error = "cannot read " + path + ": " + SystemReason(errno);
          return scan;
        }
        if (errno == ENOENT) continue;  // gone since the listing
        scan.skipped.push_back(
            {id, errno == EFBIG ? "larger than " + std::to_string(kLargestDesktopEntry) + " bytes"
                                : SystemReason(errno)});
        continue;
      }
      DesktopApplication application;
      application.id = id;
      // An entry turned down here is left out silently; skipped lists only files that could not be
      // read.
      if (ParseDesktopEntry(*text, application)) scan.applications.push_back(application);
    }
    // Catches a listing that failed without yielding an entry, when the loop above never ran.
    if (!scan.error.empty()) return scan;
  }
  return scan;
}

// Walks the value once, building a word at a time. The line foo --x="a b" %U gives foo and --x=a
// b, since quoted text joins the word around it. On false, why holds the reason and argv may hold
// the words finished so far.
bool SplitExec(const std::string& exec, std::vector<std::string>& argv, std::string& why) {
  constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  constexpr std::string_view kFieldCodes = "fFuUdDnNickvm";
  argv.clear();
  std::string word;
  bool in_word = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (c == ' ') {
      // in_word, not the length of the word, decides: a pair of quotes with nothing between them
      // is an empty argument, while a lone %U is none.
      if (in_word) argv.push_back(word);
      word.clear();
      in_word = false;
    } else if (c == '"') {
      // A quoted argument, whole: its field codes are not expanded, only "%%" is undone.
      in_word = true;
      for (++i;; ++i) {
        if (i >= exec.size()) {
          why = "a quote is not closed";
          return false;
        }
        const char q = exec[i];
        if (q == '"') break;
        // Unescape has already halved double backslashes, so "\\$5" in the file arrives as "\$5"
        // and becomes $5 here.
        if (q == '\\') {
          if (i + 1 < exec.size() &&
              std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos) {
            word += exec[++i];
            continue;
          }
          why = "a backslash inside quotes escapes nothing";
          return false;
        }
        if (q == '$' || q == '`') {
          why = std::string("\"") + q + "\" inside quotes is not escaped";
          return false;
        }
        // Skips the first of two percent signs, so "100%%" becomes 100%; a single one in quotes
        // stays as it is.
        if (q == '%' && i + 1 < exec.size() && exec[i + 1] == '%') ++i;
        word += q;
      }
    } else if (c == '%') {
      if (i + 1 == exec.size()) {
        why = "a \"%\" ends it";
        return false;
      }
      // The code is dropped without starting or ending a word: --file=%f leaves --file= as the
      // argument.
      const char code = exec[++i];
      if (code == '%') {
        word += '%';
        in_word = true;
      } else if (kFieldCodes.find(code) == std::string_view::npos) {
        why = std::string("\"%") + code + "\" is not a field code";
        return false;
      }
      // A field code stands for what a file manager would put there: nothing here.
    } else if (kReserved.find(c) != std::string_view::npos) {
      why = std::string("\"") + c + "\" must be quoted";
      return false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) argv.push_back(word);
  // Reached by a blank value or by field codes alone, such as "%U"; it also makes argv[0] valid
  // for the test below.
  if (argv.empty()) {
    why = "it names no program";
    return false;
  }
  // Only the first word is held to this: A=1 foo is refused, foo A=1 passes.
  if (argv[0].find('=') != std::string::npos) {
    why = "the program's name holds \"=\"";
    return false;
  }
  return true;
}

}  // namespace iconbook
