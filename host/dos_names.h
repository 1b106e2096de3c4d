#pragma once
// How the DOS engine (DOSBox, with drive C: at the host's root) names the host's files: a name
// that is a valid 8.3 DOS name is used in upper case; a longer one is reached through the short
// name the engine makes for it (the first letters, "~1" and the first three letters of the
// extension, so "Commander Keen" is COMMAN~1), which is only certain when no other name of its
// directory shares those first letters. Names the engine cannot be sure to reach have no DOS name.

#include <optional>
#include <string>

namespace iconbook {

// Whether the text is a valid 8.3 DOS file name, in upper case, with no character the DOS
// command line would read as anything but a name.
bool IsPlainDosName(const std::string& name);

// The DOS name the engine gives the entry `host_name` of a host directory, among its other
// entries: upper case, or a made-up short name; "" when not certain.
std::string CertainDosName(const std::string& directory, const std::string& host_name);

// The DOS path the engine reaches an absolute host path by, such as C:\HOME\ANN\GAMES\GO.EXE
// (C:\ for the root); empty when a component has no certain DOS name.
std::optional<std::string> DosEnginePath(const std::string& absolute_host_path);

}  // namespace iconbook
