#pragma once
// Finds an application's icon file in the hicolor theme and the pixmaps directories of the
// data directories, by the Icon value of its desktop entry.

#include <string>

namespace iconbook {

struct IconFile {
  std::string path;  // "" when nothing was found
  bool svg = false;
};

// An absolute Icon value is used as it stands. Otherwise: a PNG of `size_px` or the nearest
// larger size; else a scalable SVG; else the largest smaller PNG; else the pixmaps directory.
IconFile FindIconFile(const std::string& icon, int size_px);

}  // namespace iconbook
