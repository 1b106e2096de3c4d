#pragma once
// Running the launcher as a second user id (setpriv), as the tests of what one user can do to
// another's desk need (as root, which CI is). The build tree may lie where that user cannot go
// (root's home is mode 700, as CI clones it there), so the user runs a copy of the launcher and
// of the sample desk it reads, made once in a directory everyone can enter.

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace iconbook {

inline bool RunsAsRoot() {
  return ::geteuid() == 0;
}

// The copy of iconbook another user id can run; it goes when the tests end.
inline std::string ReachableLauncher() {
  namespace fs = std::filesystem;
  struct Copy {
    Copy() {
      std::string name = "/tmp/iconbook-reachable-XXXXXX";
      if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make " + name);
      directory = name;
      fs::permissions(directory, fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
      const fs::path desk(ICONBOOK_DESK_DIR);
      fs::copy_file(ICONBOOK_BINARY, directory / "iconbook");
      // Beside the program, as in the build tree: the sample desk and the earlier menus.
      for (const fs::path& from : {desk, desk.parent_path() / "menus"})
        if (fs::exists(from))
          fs::copy(from, directory / from.filename(), fs::copy_options::recursive);
    }
    ~Copy() {
      std::error_code ignored;
      fs::remove_all(directory, ignored);
    }
    fs::path directory;
  };
  static const Copy copy;
  return (copy.directory / "iconbook").string();
}

// The words that run a command as the user id (and its group id of the same number), with no
// other groups.
inline std::vector<std::string> AsUser(uid_t uid) {
  return {"setpriv", "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(uid),
          "--clear-groups"};
}

}  // namespace iconbook
