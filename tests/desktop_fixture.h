#pragma once
// A desktop of the test's own: data directories holding desktop entries and icons, named by
// XDG_DATA_HOME and XDG_DATA_DIRS (and HOME) for the fixture's lifetime.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "pictures/png_file.h"
#include "tests/test_support.h"

namespace iconbook {

namespace fs = std::filesystem;

// A desktop of data directories made by the test: XDG_DATA_HOME, then two of XDG_DATA_DIRS.
class FixtureDesktop {
 public:
  explicit FixtureDesktop(const fs::path& root) : root_(root) {
    for (const char* dir : {"home", "data-home", "sys1", "sys2"})
      fs::create_directories(root / dir);
    Set("HOME", root / "home");
    Set("XDG_DATA_HOME", root / "data-home");
    setenv("XDG_DATA_DIRS", ((root / "sys1").string() + ":" + (root / "sys2").string()).c_str(), 1);
  }
  ~FixtureDesktop() {
    for (const auto& [name, value] : saved_)
      value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
  }
  void Entry(const std::string& dir, const std::string& file, const std::string& keys) {
    const fs::path path = root_ / dir / "applications" / file;
    fs::create_directories(path.parent_path());
    WriteFile(path, "# made by the test\n[Desktop Entry]\nType=Application\n" + keys +
                        "\n[Desktop Action Other]\nExec=not-this\n");
  }
  // A square PNG of one colour with its top-left pixel transparent.
  void PngIcon(const std::string& name, int size, std::array<std::uint8_t, 3> rgb) {
    RgbaImage image{size, size, {}};
    for (int i = 0; i < size * size; ++i)
      image.rgba.insert(image.rgba.end(), {rgb[0], rgb[1], rgb[2], std::uint8_t(i == 0 ? 0 : 255)});
    const fs::path dir =
        root_ / "sys1/icons/hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    fs::create_directories(dir);
    ASSERT_EQ(WriteRgbaPng((dir / (name + ".png")).string(), image), "");
  }
  void SvgIcon(const std::string& name, const std::string& fill) {
    const fs::path dir = root_ / "sys2/icons/hicolor/scalable/apps";
    fs::create_directories(dir);
    WriteFile(dir / (name + ".svg"),
              "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 16 16'>"
              "<rect width='16' height='16' fill='" +
                  fill + "'/></svg>\n");
  }

 private:
  void Set(const std::string& name, const fs::path& value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? old : "");
    setenv(name.c_str(), value.c_str(), 1);
  }
  fs::path root_;
  std::vector<std::pair<std::string, std::string>> saved_{
      {"XDG_DATA_DIRS", std::getenv("XDG_DATA_DIRS") ? std::getenv("XDG_DATA_DIRS") : ""}};
};

}  // namespace iconbook
