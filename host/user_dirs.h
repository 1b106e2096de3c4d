#pragma once
// The user's well-known directories as the desktop names them in user-dirs.dirs
// ($XDG_CONFIG_HOME, by default ~/.config), the file xdg-user-dir reads.

#include <optional>
#include <string>

namespace iconbook {

// The user's home ($HOME).
std::string HomeDirectory();

// A well-known directory by its name in the file ("PICTURES" for XDG_PICTURES_DIR, "MUSIC"),
// when one is named, is not the home itself (which is how a user turns it off) and exists.
std::optional<std::string> UserDirectory(const std::string& name);

std::optional<std::string> PicturesDirectory();

// Where F12 saves a screenshot: the Pictures directory when there is one, else the home, and
// `fallback` only when the home is no directory. Never the desk while there is a home: its
// pictures would be listed by "Run..." and "Add an Icon".
std::string ScreenshotDirectory(const std::string& fallback);

}  // namespace iconbook
