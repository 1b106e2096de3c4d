/*
 * Answers yes-or-no questions about what xdg-open could do with a target, from environment
 * variables, PATH look-ups and text files read afresh on each call. The public functions don't
 * call one another and keep no state, so a caller may ask them in any order and sees a changed
 * environment at once. A file that can't be read counts as naming nothing and the search moves on.
 * Small helpers split lists and lines, and Found settles whether a program named in a variable, a
 * desktop file or a built-in list can be run.
 */
#include "host/opener_handlers.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "host/desktop_entries.h"
#include "host/host_files.h"
#include "host/user_dirs.h"

namespace iconbook {

namespace {

// An unset variable and one set to nothing both come back as "", so callers test only for empty.
// The value is copied, so a later change of the environment can't reach it.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

// The parts of a list split at the separator, empty ones left out, as the shell's IFS splits.
std::vector<std::string> Parts(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) parts.push_back(text.substr(start, end - start));
    // At the last part this steps past the end of the text, which ends the loop; "a::b" gives "a"
    // and "b".
    start = end + 1;
  }
  return parts;
}

std::string Lower(std::string text) {
  // The cast keeps bytes above 127 from reaching tolower as negative numbers, which would be
  // undefined.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A name with a slash is tested as a path, as a shell does, and any other is looked up in PATH.
bool Found(const std::string& program) {
  if (program.empty()) return false;
  return program.find('/') != std::string::npos ? IsExecutableFile(program)
                                                : !FindOnPath(program).empty();
}

// Blank lines are kept, a carriage return before the line end is dropped, and a final newline adds
// no empty line: "a\r\nb\n" gives "a" and "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// The first blank-separated word of a text.
std::string FirstWord(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return "";
  const std::size_t end = text.find_first_of(" \t", start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Whether the desktop file a mimeapps.list names is found in applications/ (or a vendor's
// directory below it) of the data directories, and the program its Exec starts is there: the
// first data directory holding the file decides.
bool DesktopFileProgramThere(const std::string& desktop_file) {
  for (const std::string& dir : DataDirectories()) {
    std::vector<std::string> candidates;
    // A dash may stand for a directory: "vendor-viewer.desktop" is tried as
    // applications/vendor/viewer.desktop before the plain name, and the plain name in each
    // subdirectory comes last.
    if (const std::size_t dash = desktop_file.find('-'); dash != std::string::npos)
      candidates.push_back(dir + "/applications/" +
                           desktop_file.substr(0, desktop_file.rfind('-')) + "/" +
                           desktop_file.substr(dash + 1));
    candidates.push_back(dir + "/applications/" + desktop_file);
    if (const auto listed = ListHostDirectory(dir + "/applications", true))
      for (const HostEntry& entry : *listed)
        if (entry.directory)
          candidates.push_back(dir + "/applications/" + entry.name + "/" + desktop_file);
    for (const std::string& candidate : candidates) {
      const std::optional<std::string> text = ReadHostFile(candidate, kLargestDesktopEntry);
      // A candidate that is missing, unreadable or larger than the limit is passed over; the first
      // one read gives the final answer, even when it has no Exec line.
      if (!text) continue;
      for (const std::string& line : Lines(*text)) {
        if (!line.starts_with("Exec")) continue;
        const std::size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        // Accepts "Exec=" and forms such as "Exec[de]=", but not a longer key such as
        // "ExecStart=".
        if (equals == std::string::npos || (key != "Exec" && !key.starts_with("Exec["))) continue;
        return Found(FirstWord(line.substr(equals + 1)));
      }
      return false;
    }
  }
  return false;
}

// The first application a mimeapps.list of `dir` names as the type's default, when its program
// is there; the desktop's own list (gnome-mimeapps.list) before the common one.
bool MimeappsNamesDefault(const std::string& dir, const std::string& mime_type) {
  // The lists are tried in this order: with XDG_CURRENT_DESKTOP "ubuntu:GNOME" that is
  // ubuntu-mimeapps.list, gnome-mimeapps.list, then mimeapps.list.
  std::vector<std::string> prefixes;
  for (const std::string& desktop : Parts(Variable("XDG_CURRENT_DESKTOP"), ':'))
    prefixes.push_back(Lower(desktop) + "-");
  prefixes.push_back("");
  const std::string key = mime_type + "=";
  for (const std::string& prefix : prefixes) {
    const std::optional<std::string> text = ReadHostFile(dir + "/" + prefix + "mimeapps.list");
    if (!text) continue;
    bool in_defaults = false;
    for (const std::string& line : Lines(*text)) {
      if (line.starts_with("[Default Applications]")) {
        in_defaults = true;
      } else if (line.starts_with("[")) {
        in_defaults = false;
      } else if (in_defaults && line.starts_with(key)) {
        // For "application/pdf=a.desktop;b.desktop" the key is 16 long and the semicolon at 25, so
        // 9 characters are taken: "a.desktop". Without a semicolon the count is huge and substr
        // stops at the line's end.
        const std::string first = line.substr(key.size(), line.find(';') - key.size());
        if (!first.empty() && DesktopFileProgramThere(first)) return true;
        // Only the type's first line counts in each list; when its program is gone, the next list
        // is tried, not the line's second application.
        break;
      }
    }
  }
  return false;
}

// A line of defaults.list or mimeinfo.cache naming an application for the type.
bool ListNamesApplication(const std::string& file, const std::string& mime_type) {
  const std::optional<std::string> text = ReadHostFile(file);
  if (!text) return false;
  for (const std::string& line : Lines(*text)) {
    if (line.find(mime_type + "=") == std::string::npos) continue;
    const std::size_t equals = line.find('=');
    const std::string value = line.substr(equals + 1);
    // The first matching line decides, so "text/html=;" gives false whatever follows. Whether the
    // application is installed isn't checked here.
    return !value.substr(0, value.find(';')).empty();
  }
  return false;
}

// A desktop file in the directory, or a directory below it, that lists the type.
bool DesktopFileListsType(const std::string& directory, const std::string& mime_type, int depth) {
  // Called with depth 0 for the top directory, it descends at most eight levels below it. A
  // directory that can't be listed counts as having no match.
  const auto listed = ListHostDirectory(directory, true);
  if (!listed) return false;
  for (const HostEntry& entry : *listed) {
    const std::string path = directory + "/" + entry.name;
    if (entry.directory) {
      // A loop of links stops here.
      if (depth < 8 && DesktopFileListsType(path, mime_type, depth + 1)) return true;
    } else if (entry.regular && entry.name.ends_with(".desktop")) {
      const std::optional<std::string> text = ReadHostFile(path, kLargestDesktopEntry);
      // The semicolon ends the type, so looking for "text/x-c" isn't satisfied by "text/x-csrc;".
      if (text && text->find(mime_type + ";") != std::string::npos) return true;
    }
  }
  return false;
}

}  // namespace

bool DesktopOpenerInCharge() {
  const std::string current = Variable("XDG_CURRENT_DESKTOP");
  // LXDE's opener is its file manager, when it is there; LXQt's is the common one.
  const auto lxde = [] { return Found("pcmanfm"); };
  // The whole value must match, so "ubuntu:GNOME" is not recognised here or by the GNOME prefix
  // test and falls through to the older session variables.
  for (const char* desktop : {"Cinnamon", "X-Cinnamon", "ENLIGHTENMENT", "KDE", "DEEPIN", "Deepin",
                              "deepin", "MATE", "XFCE"})
    if (current == desktop) return true;
  if (current.starts_with("GNOME")) return true;
  if (current == "LXDE") return lxde();
  // Answers before the older variables are read, so one left over from another session can't turn
  // this into true.
  if (current == "LXQt" || current == "X-Generic") return false;
  if (!Variable("KDE_FULL_SESSION").empty() || !Variable("GNOME_DESKTOP_SESSION_ID").empty() ||
      !Variable("MATE_DESKTOP_SESSION_ID").empty())
    return true;
  if (Variable("DESKTOP").starts_with("Enlightenment")) return true;
  if (!Variable("LXQT_SESSION_CONFIG").empty()) return false;
  const std::string session = Variable("DESKTOP_SESSION");
  for (const char* desktop : {"gnome", "MATE", "xfce", "xfce4", "Xfce Session"})
    if (session == desktop) return true;
  if (session == "LXDE" || session == "Lubuntu") return lxde();
  // In a Flatpak sandbox the portal opens things.
  const std::string runtime = Variable("XDG_RUNTIME_DIR");
  // Without the empty test, an unset XDG_RUNTIME_DIR would make this look for /flatpak-info in the
  // root.
  return !runtime.empty() && IsRegularFile(runtime + "/flatpak-info");
}

bool HasDefaultApplication(const std::string& mime_type) {
  const std::string home = HomeDirectory();
  std::string config_home = Variable("XDG_CONFIG_HOME");
  if (config_home.empty()) config_home = home + "/.config";
  std::string config_dirs = Variable("XDG_CONFIG_DIRS");
  if (config_dirs.empty()) config_dirs = "/etc/xdg";
  std::vector<std::string> configs = {config_home};
  for (const std::string& dir : Parts(config_dirs, ':')) configs.push_back(dir);
  for (const std::string& dir : configs)
    if (MimeappsNamesDefault(dir, mime_type)) return true;
  const std::vector<std::string> data = DataDirectories();
  for (const std::string& dir : data)
    if (MimeappsNamesDefault(dir + "/applications", mime_type)) return true;
  const std::string menu_prefix = Variable("XDG_MENU_PREFIX");
  // With XDG_MENU_PREFIX "gnome-", each directory is asked for gnome-defaults.list and
  // gnome-mimeinfo.cache, then for the two names without the prefix.
  for (const std::string& dir : data)
    for (const std::string& prefix : {menu_prefix, std::string()})
      for (const char* list : {"defaults.list", "mimeinfo.cache"})
        if (ListNamesApplication(dir + "/applications/" + prefix + list, mime_type)) return true;
  // The costliest step, as it may open every desktop file; it is reached only when no list has
  // named an application.
  for (const std::string& dir : data)
    if (DesktopFileListsType(dir + "/applications", mime_type, 0)) return true;
  return false;
}

bool OpenerTellsTypes() {
  // Once mimetype is found, /usr/bin/file is no fallback: without a globs file the answer is
  // false.
  if (!Found("mimetype")) return IsExecutableFile("/usr/bin/file");
  for (const std::string& dir : DataDirectories())
    if (IsRegularFile(dir + "/mime/globs")) return true;
  return false;
}

bool MailcapViews(const std::string& mime_type) {
  if (!Found("run-mailcap")) return false;
  const std::string major = Lower(mime_type.substr(0, mime_type.find('/'))) + "/*";
  std::vector<std::string> files;
  const std::string listed = Variable("MAILCAPS");
  // MAILCAPS replaces the usual files rather than adding to them.
  if (!listed.empty()) {
    files = Parts(listed, ':');
  } else {
    files = {HomeDirectory() + "/.mailcap", "/etc/mailcap", "/usr/etc/mailcap",
             "/usr/local/etc/mailcap"};
  }
  for (const std::string& file : files) {
    const std::optional<std::string> text = ReadHostFile(file);
    if (!text) continue;
    for (const std::string& line : Lines(*text)) {
      const std::string type = Lower(Trim(line.substr(0, line.find(';'))));
      // Without a semicolon the whole line would be taken as the type, so a bare "text/html" with
      // no command must not count.
      if (line.find(';') != std::string::npos && (type == Lower(mime_type) || type == major))
        return true;
    }
  }
  return false;
}

bool OpenerHasBrowser() {
  std::string browser = Variable("BROWSER");
  // xdg-open never calls itself.
  for (const std::string_view self : {":xdg-open", "xdg-open:"})
    for (std::size_t at; (at = browser.find(self)) != std::string::npos;)
      browser.erase(at, self.size());
  // A lone "xdg-open" has no colon for the loop to match; cleared here, it leads to the built-in
  // list. "firefox:xdg-open:lynx" has already become "firefox:lynx".
  if (browser == "xdg-open") browser.clear();
  if (browser.empty())
    browser =
        "x-www-browser:firefox:iceweasel:seamonkey:mozilla:epiphany:konqueror:chromium:"
        "chromium-browser:google-chrome:www-browser:links2:elinks:links:lynx:w3m";
  // An entry may carry arguments, so only its first word is looked up. When BROWSER names only
  // absent programs the answer is false; the built-in list isn't tried.
  for (const std::string& entry : Parts(browser, ':'))
    if (Found(FirstWord(entry))) return true;
  return false;
}

}  // namespace iconbook
