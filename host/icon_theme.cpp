/*
 * Finds an icon by name in one pass over the hicolor size directories of the data directories,
 * keeping three candidates on the way: the nearest larger PNG, the first scalable SVG and the
 * largest smaller PNG. The choice between them waits until the pass is over, because a better one
 * may turn up later. The pixmaps directories are searched only when all three are empty.
 */
#include "host/icon_theme.h"

#include <climits>
#include <string_view>

#include "host/desktop_entries.h"
#include "host/host_files.h"

namespace iconbook {

namespace {

bool IsFile(const std::string& path) {
  return IsRegularFile(path);
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// "48x48" or "48x48@2" gives 48 (the pixels of the @2 files are larger, but they show the
// same picture); anything else gives 0.
int SizeOfDirectory(const std::string& name) {
  const auto x = name.find('x');
  if (x == std::string::npos || x == 0) return 0;
  try {
    // stoi throws on text without leading digits and on a number too large for int. In "extra" the
    // x is at 1, so "e" is tried, throws and gives 0.
    return std::stoi(name.substr(0, x));
  } catch (...) {
    return 0;
  }
}

}  // namespace

IconFile FindIconFile(const std::string& icon, int size_px) {
  if (icon.empty()) return {};
  if (icon[0] == '/') {
    if (!IsFile(icon)) return {};
    return {icon, EndsWith(icon, ".svg")};
  }
  std::string name = icon;
  // Just these endings are cut, each four characters long, so a dotted name such as
  // "org.example.Viewer" stays whole.
  for (const char* extension : {".png", ".svg", ".xpm"})
    if (EndsWith(name, extension)) name.resize(name.size() - 4);

  std::string larger, smaller, svg;
  int larger_size = INT_MAX, smaller_size = 0;
  for (const std::string& dir : DataDirectories()) {
    const std::string theme = dir + "/icons/hicolor";
    // A theme directory that is missing or cannot be listed counts as empty.
    for (const HostEntry& entry : ListHostDirectory(theme).value_or(std::vector<HostEntry>{})) {
      const std::string& size_name = entry.name;
      const std::string apps = theme + "/" + size_name + "/apps";
      if (size_name == "scalable") {
        if (svg.empty() && IsFile(apps + "/" + name + ".svg")) svg = apps + "/" + name + ".svg";
        continue;
      }
      const int size = SizeOfDirectory(size_name);
      const std::string png = apps + "/" + name + ".png";
      if (size == 0 || !IsFile(png)) continue;
      // For size_px 48 and the sizes 24, 32, 64 and 256, larger ends as 64 and smaller as 32. The
      // comparisons with the best so far are strict, so between equal sizes the data directory
      // searched first wins.
      if (size >= size_px && size < larger_size) {
        larger_size = size;
        larger = png;
      } else if (size < size_px && size > smaller_size) {
        smaller_size = size;
        smaller = png;
      }
    }
  }
  if (!larger.empty()) return {larger, false};
  if (!svg.empty()) return {svg, true};
  if (!smaller.empty()) return {smaller, false};
  for (const std::string& dir : DataDirectories()) {
    const std::string pixmaps = dir + "/pixmaps/" + name;
    if (IsFile(pixmaps + ".png")) return {pixmaps + ".png", false};
    if (IsFile(pixmaps + ".svg")) return {pixmaps + ".svg", true};
  }
  return {};
}

}  // namespace iconbook
