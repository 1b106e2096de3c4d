#include "runner/wrapped_program.h"

#include <sys/stat.h>

#include <cctype>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "host/file_calls.h"
#include "host/host_files.h"
#include "host/opener_handlers.h"

namespace iconbook {

namespace {

// What the sample desk starts, and the Debian package (a dependency or a recommendation of
// iconbook's) that provides each.
constexpr std::pair<std::string_view, std::string_view> kPackages[] = {
    {"x-terminal-emulator", "xterm"},
    {"xterm", "xterm"},
    {"editor", "nano"},
    {"nano", "nano"},
    {"top", "procps"},
    {"watch", "procps"},
    {"x-www-browser", "dillo"},
    {"dillo", "dillo"},
    {"xdg-open", "xdg-utils"},
    {"xdg-mime", "xdg-utils"},
    {"dosbox", "dosbox"},
    {"pcmanfm", "pcmanfm"},
    {"inode/directory", "pcmanfm"},
    {"x-scheme-handler/http", "dillo"},
    {"x-scheme-handler/https", "dillo"},
};

// The words of a shell line as a shell splits a plain one: blanks apart, single quotes keeping
// all as it stands, double quotes all but a backslash before \ " $ or `, a backslash outside
// quotes keeping the next character. nullopt for a line a shell does more with: expansions,
// redirections, separators, patterns, a comment, a ~ to expand.
std::optional<std::vector<std::string>> PlainShellWords(const std::string& line) {
  constexpr std::string_view kSpecial = ";&|<>()$`*?[#~\n";
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
      continue;
    }
    in_word = true;
    if (c == '\'') {
      const std::size_t end = line.find('\'', i + 1);
      if (end == std::string::npos) return std::nullopt;
      word += line.substr(i + 1, end - i - 1);
      i = end;
    } else if (c == '"') {
      for (++i;; ++i) {
        if (i >= line.size()) return std::nullopt;
        if (line[i] == '"') break;
        if (line[i] == '$' || line[i] == '`') return std::nullopt;
        if (line[i] == '\\' && i + 1 < line.size() &&
            std::string_view("\\\"$`").find(line[i + 1]) != std::string_view::npos)
          ++i;
        word += line[i];
      }
    } else if (c == '\\') {
      if (i + 1 >= line.size() || line[i + 1] == '\n') return std::nullopt;
      word += line[++i];
    } else if (kSpecial.find(c) != std::string_view::npos) {
      return std::nullopt;
    } else {
      word += c;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

std::string BaseName(const std::string& word) {
  const std::size_t slash = word.rfind('/');
  return slash == std::string::npos ? word : word.substr(slash + 1);
}

// The word names the program, by its name or by a path to it.
bool Names(const std::string& word, std::string_view program) {
  return BaseName(word) == program;
}

std::string From(const std::string& directory, const std::string& name) {
  return directory.empty() || name.starts_with('/') ? name : directory + "/" + name;
}

bool ProgramFound(const std::string& word, const std::string& directory) {
  return word.find('/') != std::string::npos ? IsExecutableFile(From(directory, word))
                                             : !FindOnPath(word).empty();
}

// x-terminal-emulator -e PROG ARGS: the terminal shows PROG's failure for a blink and closes.
std::string TerminalProblem(const std::vector<std::string>& words, const std::string& directory) {
  if (words.size() < 3 || words[1] != "-e") return "";
  const std::string& program = words[2];
  if (ProgramFound(program, directory)) return "";
  return "the program " + program + " cannot be found" + PackageHint(BaseName(program));
}

// What a user calls the things of a MIME type xdg-open is asked to open.
std::string Described(const std::string& mime_type) {
  if (mime_type == "inode/directory") return "directories";
  constexpr std::string_view kScheme = "x-scheme-handler/";
  if (mime_type.starts_with(kScheme)) return mime_type.substr(kScheme.size()) + ": links";
  return mime_type;
}

std::string NothingOpens(const std::string& mime_type) {
  return "xdg-open has no program for " + Described(mime_type) + PackageHint(mime_type);
}

// xdg-open TARGET, as it goes where no desktop environment's opener takes over: the default
// application for the target's type, then mailcap (for a file), then a web browser, then "no
// method available".
std::string OpenerProblem(const std::vector<std::string>& words, const std::string& directory) {
  if (words.size() != 2 || DesktopOpenerInCharge()) return "";
  std::string target = words[1];
  std::string mime_type;
  // A URL's scheme, as xdg-open tells one: letters, digits, "+", "." or "-" before a colon.
  std::size_t colon = target.find(':');
  const bool url =
      colon != std::string::npos && colon > 0 &&
      target.substr(0, colon).find_first_not_of(
          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+.-") == std::string::npos;
  if (url && !target.starts_with("file://")) {
    mime_type = "x-scheme-handler/" + target.substr(0, colon);
  } else {
    if (target.starts_with("file://")) {
      target.erase(0, 7);
      // Percent escapes would need undoing first.
      if (target.find('%') != std::string::npos) return "";
    }
    const std::string path = From(directory, target);
    struct stat info {};
    if (StatCall(path.c_str(), &info) != 0) return "the file " + target + " does not exist";
    // A file's type is told by its contents; only a directory's is certain.
    if (!S_ISDIR(info.st_mode)) return "";
    mime_type = "inode/directory";
    if (MailcapViews(mime_type)) return "";
    // A directory's default application is looked for only once its type is told.
    if (!OpenerTellsTypes()) return OpenerHasBrowser() ? "" : NothingOpens(mime_type);
  }
  if (HasDefaultApplication(mime_type) || OpenerHasBrowser()) return "";
  return NothingOpens(mime_type);
}

}  // namespace

std::string WrappedProgramProblem(const std::string& shell_line, const std::string& directory) {
  const std::optional<std::vector<std::string>> words = PlainShellWords(shell_line);
  if (!words || words->empty()) return "";
  const std::string& wrapper = words->front();
  // A wrapper that is not there is the plain look's to tell.
  const bool terminal = Names(wrapper, "x-terminal-emulator");
  const bool opener = Names(wrapper, "xdg-open");
  if ((!terminal && !opener) || !ProgramFound(wrapper, directory)) return "";
  return terminal ? TerminalProblem(*words, directory) : OpenerProblem(*words, directory);
}

std::string PackageHint(const std::string& program_or_type) {
  for (const auto& [known, package] : kPackages)
    if (program_or_type == known) return ": install the " + std::string(package) + " package";
  return "";
}

}  // namespace iconbook
