/*
 * Looks a user's directory up by key, first in the lines of user-dirs.dirs, then in the
 * environment variable of the same name, and drops it when it is the home or no directory. Nothing
 * is kept between calls: the environment and the file are read anew each time.
 */
#include "host/user_dirs.h"

#include <cstdlib>
#include <sstream>

#include "base/text.h"
#include "host/host_files.h"

namespace iconbook {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// A line of the form XDG_PICTURES_DIR="$HOME/Pictures" or XDG_PICTURES_DIR="/abs/path".
// The file is written by xdg-user-dirs-update in this one form; other lines are left out.
std::optional<std::string> ValueOf(const std::string& line, const std::string& key,
                                   const std::string& home) {
  const std::string head = key + "=\"";
  // The size check keeps the opening quote from passing as the closing one too, when a line ends
  // right after it.
  if (line.rfind(head, 0) != 0 || line.size() < head.size() + 1 || line.back() != '"')
    return std::nullopt;
  std::string value = line.substr(head.size(), line.size() - head.size() - 1);
  if (value.rfind("$HOME", 0) == 0) {
    // Only the five characters of $HOME are replaced: with the home /home/me, "$HOME/Music" gives
    // "/home/me/Music".
    value = home + value.substr(5);
  } else if (value.empty() || value[0] != '/') {
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> NamedDirectory(const std::string& key) {
  const std::string home = HomeDirectory();
  std::string config = Variable("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  std::optional<std::string> found;
  // A file that cannot be read counts as one without lines, which leaves the choice to the
  // environment variable.
  const std::string text = ReadHostFile(config + "/user-dirs.dirs").value_or("");
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // The search goes on after a match, so of a key given twice the last valid line wins.
    if (auto value = ValueOf(Trim(line), key, home)) found = value;
  }
  if (!found && !Variable(key.c_str()).empty()) found = Variable(key.c_str());
  if (!found) return std::nullopt;
  // Named as the home itself: the user has turned this directory off.
  const auto Bare = [](std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
  };
  // Compared without trailing slashes, so "$HOME/" is the home too; a lone "/" keeps its slash.
  if (Bare(*found) == Bare(home)) return std::nullopt;
  return found;
}

}  // namespace

std::string HomeDirectory() {
  return Variable("HOME");
}

std::optional<std::string> UserDirectory(const std::string& name) {
  auto directory = NamedDirectory("XDG_" + name + "_DIR");
  if (directory && !IsDirectory(*directory)) return std::nullopt;
  return directory;
}

std::optional<std::string> PicturesDirectory() {
  return UserDirectory("PICTURES");
}

std::string ScreenshotDirectory(const std::string& fallback) {
  if (std::optional<std::string> pictures = PicturesDirectory()) return *pictures;
  const std::string home = HomeDirectory();
  return !home.empty() && IsDirectory(home) ? home : fallback;
}

}  // namespace iconbook
