#include "host/desktop_entries.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <utility>

#include "base/text.h"
#include "host/host_files.h"
#include "host/user_dirs.h"

namespace iconbook {

namespace {

std::string Getenv(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator))
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// The string escapes of a desktop entry value: \s \n \t \r \\.
std::string Unescape(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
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
  if (program.find('/') != std::string::npos) return IsExecutableFile(program);
  for (const std::string& dir : SplitAt(Getenv("PATH"), ':'))
    if (IsExecutableFile(dir + "/" + program)) return true;
  return false;
}

// The desktop files below a directory, as (id, path); the id is the path below the
// applications directory with '/' made '-'. Links to directories are not followed, so a loop
// of links cannot hold the import up.
void CollectEntries(const std::string& directory, const std::string& id_prefix,
                    std::vector<std::pair<std::string, std::string>>& entries) {
  const auto listed = ListHostDirectory(directory, true);
  if (!listed) return;
  for (const HostEntry& entry : *listed) {
    const std::string path = directory + "/" + entry.name;
    if (entry.directory && !entry.link)
      CollectEntries(path, id_prefix + entry.name + "-", entries);
    else if (entry.regular && entry.name.size() > 8 && entry.name.ends_with(".desktop"))
      entries.emplace_back(id_prefix + entry.name, path);
  }
}

// Every desktop file below an applications directory, as (id, path), in a stable order.
std::vector<std::pair<std::string, std::string>> EntriesBelow(const std::string& applications) {
  std::vector<std::pair<std::string, std::string>> entries;
  CollectEntries(applications, "", entries);
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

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
    return value == "C" || value == "POSIX" || value.starts_with("C.") ? "" : value;
  }
  return "";
}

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
    const std::string locale = key.substr(key_.size() + 1, key.size() - key_.size() - 2);
    for (std::size_t rank = 0; rank < matches_.size() && rank < best_rank_; ++rank)
      if (matches_[rank] == locale) {
        best_rank_ = rank;
        translated_ = value;
      }
    return true;
  }
  std::string translated() const { return translated_; }
  std::string value() const { return translated_.empty() ? untranslated_ : translated_; }

 private:
  std::string key_;
  std::vector<std::string> matches_;
  std::size_t best_rank_ = static_cast<std::size_t>(-1);
  std::string translated_;
  std::string untranslated_;
};

}  // namespace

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
      in_entry = line == "[Desktop Entry]";
      continue;
    }
    if (!in_entry) continue;
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, equals));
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
  if (type != "Application" || no_display || hidden) return false;
  if (application.exec.empty() || application.name.empty()) return false;
  return try_exec.empty() || ProgramExists(try_exec);
}

std::string TranslatedDirectoryName(const std::vector<std::string>& file_names) {
  // Without a language (C, POSIX) there is no translation to look for.
  if (LocaleMatches(MessagesLocale()).empty()) return "";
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
      return name.translated();
    }
  return "";
}

std::vector<DesktopApplication> InstalledApplications() {
  std::vector<DesktopApplication> applications;
  std::set<std::string> seen;
  for (const std::string& dir : DataDirectories()) {
    for (const auto& [id, path] : EntriesBelow(dir + "/applications")) {
      if (!seen.insert(id).second) continue;
      const std::optional<std::string> text = ReadHostFile(path);
      if (!text) continue;
      DesktopApplication application;
      application.id = id;
      if (ParseDesktopEntry(*text, application)) applications.push_back(application);
    }
  }
  return applications;
}

}  // namespace iconbook
