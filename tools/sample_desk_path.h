#pragma once
// Where iconbook finds the sample desk a new desk is filled with, and the sample menus of its
// earlier versions, relative to its own place: beside it as in the build tree, else installed in
// bin/../share/iconbook.

#include <filesystem>
#include <string>

#include "host/host_files.h"

namespace iconbook {

inline std::string SampleDeskDirectory() {
  const std::string here = ExecutableDirectory();
  if (IsDirectory(here + "/desk")) return here + "/desk";
  return std::filesystem::path(here + "/" ICONBOOK_DESK_FROM_BIN).lexically_normal().string();
}

// Beside the sample desk.
inline std::string EarlierMenusDirectory() {
  return std::filesystem::path(SampleDeskDirectory()).parent_path().string() + "/menus";
}

}  // namespace iconbook
