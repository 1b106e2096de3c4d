#pragma once
// The desk's settings file (iconbook.conf in the desk directory), written by the desk's owner:
// one setting a line, blank lines and lines starting with # left out. The one setting so far,
// "kiosk", makes every start on the desk a kiosk, as `iconbook --kiosk` does, so that a desk
// given to a child stays one.

#include <string>
#include <vector>

namespace iconbook {

// Set by `iconbook --kiosk` for every start of the launcher in this process or its children.
inline constexpr const char* kKioskVariable = "ICONBOOK_KIOSK";

struct DeskSettings {
  bool kiosk = false;
  // What the user is to be told: a line that is no setting of this launcher, or why the file
  // could not be read (it is then read as holding nothing).
  std::vector<std::string> problems;
};

// The settings of the desk in `directory` ("" for the current one); none when it has no file.
// Only the desk owner's plain file is read, as every file of the desk.
DeskSettings ReadDeskSettings(const std::string& directory = "");
// Whether the variable asks for a kiosk.
bool KioskVariableSet();
// Whether starts on that desk are a kiosk: by the variable or by the desk's file.
bool KioskAsked(const std::string& directory = "");

}  // namespace iconbook
