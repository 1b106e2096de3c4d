#pragma once
// The names of the launcher's own files in the desk directory, each written once: the book,
// the page shown last, the menus, the scratch file nearly every operation rewrites (lists,
// button lists, command output, the new book before its rename) and the one a directory
// listing of "Run..." uses beside it; and the desk's settings.

#include <string>
#include <string_view>
#include <utility>

namespace iconbook {

inline constexpr char kBookFile[] = "book.dat";
inline constexpr char kCurrentPageFile[] = "cpg.~~";
inline constexpr char kMenuFile[] = "jot.mnu";
inline constexpr char kScratchFile[] = "junk";
inline constexpr char kDirectoryListFile[] = "!@#$%^&";
// The desk's own settings, one a line, written by its owner: "kiosk" makes it a kiosk.
inline constexpr char kDeskSettingsFile[] = "iconbook.conf";

// The desk directory as a value: the host path of the directory that holds a desk's own files,
// passed where a file of the desk is meant rather than a string that could be any path.
class DeskDirectory {
 public:
  DeskDirectory() = default;
  explicit DeskDirectory(std::string host_path) : path_(std::move(host_path)) {}
  const std::string& path() const { return path_; }
  bool empty() const { return path_.empty(); }
  // The host path of one of the desk's files.
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

}  // namespace iconbook
