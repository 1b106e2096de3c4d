#pragma once
// "A picture from a file" for Add an Icon: a PNG or SVG file found in the program browser,
// converted as the import converts an application's icon (fitted into 48 x 48 pixels and
// reduced to the desk's 16 colours), kept in memory until the icon is added, and then written
// into the desk under the file's name.

#include <optional>
#include <string>

#include "pictures/picture_convert.h"

namespace iconbook {

struct CommandParts;

// What the picture list's first entry says beside the list.
inline constexpr const char* kFromAFileEntry = "From a file";
inline constexpr const char* kFromAFileDetails =
    "A PNG or SVG picture of your own: choose its file in the next list, and it is made a "
    "picture of the desk's 16 colours.";

struct FilePicture {
  std::string stem;  // the name it is written under, STEM.pic (else STEM-2.pic, ...)
  DeskImage image;
};

// Browses from the Pictures directory (else the home) until a PNG or SVG file is chosen and
// converted; a file of another kind is told and the browser comes back. nullopt when the
// browser was cancelled or the picture cannot be read (told).
std::optional<FilePicture> ChoosePictureFile(CommandParts& s);

// Writes the picture into the desk, never over a file; returns its name, or "" when it cannot be
// written (told).
std::string WriteFilePicture(CommandParts& s, const FilePicture& picture);

}  // namespace iconbook
