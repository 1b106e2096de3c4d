#include "commands/picture_from_file.h"

#include <cctype>
#include <cstring>

#include "base/text.h"
#include "commands/browser.h"
#include "commands/command_parts.h"
#include "commands/import_applications.h"
#include "console/console.h"
#include "dialogs/questions.h"
#include "host/user_dirs.h"
#include "machine/dos_path.h"

namespace iconbook {

namespace {

// The size the import fits an application's icon into.
constexpr int kIconPx = 48;

// Where the browser starts: the Pictures directory, else the home, as DOS paths.
std::string PicturesToBrowse() {
  std::string start = PicturesDirectory().value_or(HomeDirectory());
  if (start.empty() || start[0] != '/') start = "/";
  return DosPathOf(start);
}

// The picture's name in the desk: the file's name without its extension, letters, digits, dots,
// dashes and underscores, short enough for any disk.
std::string StemOf(const std::string& file) {
  constexpr std::size_t kLongestStem = 64;
  std::string stem = file.substr(0, file.rfind('.'));
  if (stem.size() > kLongestStem) stem.resize(kLongestStem);
  for (char& c : stem)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '_';
  return stem.empty() ? "picture" : stem;
}

}  // namespace

std::optional<FilePicture> ChoosePictureFile(CommandParts& s) {
  std::string start = PicturesToBrowse();
  for (;;) {
    const BrowsedFile chosen = BrowseForFile(s, start, U"Picture");
    if (chosen.name.empty()) return std::nullopt;
    const std::string type = ToUpper(LastCharacters(chosen.name, 4));
    if (type != ".PNG" && type != ".SVG") {
      ShowNotice(s.console, "A picture for an icon is a PNG or an SVG file.");
      start = chosen.directory;
      continue;
    }
    const std::optional<std::string> host = HostPath(chosen.directory + "\\" + chosen.name);
    RgbaImage image;
    std::string why =
        host ? ReadPictureToFit(*host, type == ".SVG", kIconPx, image) : "no such file";
    if (why.empty() && (image.width < 1 || image.height < 1)) why = "it is empty";
    if (!why.empty()) {
      ShowNotice(s.console, "The picture cannot be read: " + why);
      return std::nullopt;
    }
    return FilePicture{StemOf(chosen.name), ReduceToDeskColours(image, true)};
  }
}

std::string WriteFilePicture(CommandParts& s, const FilePicture& picture) {
  std::string why;
  int error = 0;
  const std::string name = TryWriteNewPicture(s, picture.stem, picture.image, why, error);
  if (name.empty()) {
    ShowNotice(s.console, "The picture is not saved: " +
                              (error != 0 ? std::string(std::strerror(error)) : why));
  }
  return name;
}

}  // namespace iconbook
