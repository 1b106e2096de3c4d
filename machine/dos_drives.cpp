/*
 * Translates paths between DOS drives and host directories, using the mounts in a DOSBox
 * configuration. DrivesOf turns the configuration text into a table of drives, in which an empty
 * host marks a drive whose contents have no host directory. PlaceOnDrives starts at a drive's host
 * directory and walks down a DOS path name by name, while DosPathOnDrives climbs from a host path
 * to the nearest mounted directory and spells the rest in DOS names. Nothing is kept between
 * calls, so each answer reflects the disk at that moment.
 */
#include "machine/dos_drives.h"

#include <algorithm>

#include "base/text.h"
#include "host/dos_engine.h"
#include "host/dos_names.h"
#include "host/file_identity.h"
#include "host/host_files.h"
#include "host/user_dirs.h"
#include "machine/dos_path.h"

namespace iconbook {

namespace {

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Empty parts are dropped, so doubled, leading and trailing separators do not matter: "/a//b/"
// gives "a" and "b", and "/" gives no names.
std::vector<std::string> Split(const std::string& text, const std::string& separators) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : text) {
    if (separators.find(c) != std::string::npos) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// Names with "." and ".." taken as a path takes them; ".." at the root stays there.
std::vector<std::string> Resolved(const std::vector<std::string>& names) {
  std::vector<std::string> kept;
  for (const std::string& name : names) {
    if (name == ".") continue;
    if (name == "..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    kept.push_back(name);
  }
  return kept;
}

// Joins the first `count` names, which must not exceed the size of `names`; zero gives the root
// "/".
std::string HostJoined(const std::vector<std::string>& names, std::size_t count) {
  std::string path;
  for (std::size_t i = 0; i < count; ++i) path += "/" + names[i];
  return path.empty() ? "/" : path;
}

// An absolute host path's names, "." and ".." taken; the text does not name what the disk holds.
std::vector<std::string> HostNames(const std::string& absolute) {
  return Resolved(Split(absolute, "/"));
}

// A mount's source as DOSBox takes it: "~" is the home directory, a relative path is taken from
// where DOSBox starts.
std::string MountedDirectory(const std::string& source, const std::string& start_directory,
                             const std::string& home) {
  std::string path = source;
  // Only "~" alone or before a slash is expanded: with home "/home/ann", "~/games" becomes
  // "/home/ann/games", but "~games" stays a relative name.
  if (path == "~" || path.rfind("~/", 0) == 0) path = home + path.substr(1);
  if (path.empty() || path[0] != '/') path = PathWithin(start_directory, path);
  return HostJoined(HostNames(path), HostNames(path).size());
}

// The entry of a host directory a DOS name finds: any case, else a long name by its short one.
std::string EntryFor(const std::string& directory, const std::string& dos_name) {
  const std::string matched = MatchedName(directory, dos_name);
  // An unchanged name may be an exact match or no match, so the disk is asked below; without a '~'
  // it is not tried as a short name, which saves listing the directory.
  if (matched != dos_name || dos_name.find('~') == std::string::npos) return matched;
  if (IsDirectory(PathWithin(directory, matched)) || IsRegularFile(PathWithin(directory, matched)))
    return matched;
  const std::string wanted = ToUpper(dos_name);
  for (const HostEntry& entry : ListHostDirectory(directory).value_or(std::vector<HostEntry>{}))
    if (CertainDosName(directory, entry.name) == wanted) return entry.name;
  // A name that finds nothing is kept as given, so a path to a file not yet made can still be
  // built.
  return dos_name;
}

bool SameDirectory(const FileIdentity& a, const FileIdentity& b) {
  // Inode numbers are unique only within one device, so both must agree.
  return a.device == b.device && a.inode == b.inode;
}

}  // namespace

// The stored letters must be capitals, since only the argument is folded. The pointer leads into
// `drives` and lasts only until that vector changes.
const DosDrive* DosDrives::Find(char letter) const {
  for (const DosDrive& drive : drives)
    if (drive.letter == Upper(letter)) return &drive;
  return nullptr;
}

DosDrives DrivesOf(const std::string& config_text, const std::string& start_directory,
                   const std::string& home) {
  DosDrives result;
  for (const DosMount& mount : MountsMadeBy(config_text)) {
    if (mount.drive == 'Z') continue;  // DOSBox's own, which no mount replaces
    result.drives.push_back(
        {mount.drive, mount.image ? "" : MountedDirectory(mount.source, start_directory, home)});
  }
  // Listed with no host, so that a path on Z: is reported as Unseen and not as on a drive missing
  // from the table.
  result.drives.push_back({'Z', ""});
  result.path = DosPathSetBy(config_text);
  return result;
}

std::optional<DosDrives> DeskDrives(const std::string& desk_directory) {
  const std::optional<std::string> config =
      ReadHostFile(PathWithin(desk_directory, kDeskDosboxConfig));
  if (!config || !MountsItsOwnDriveC(*config)) return std::nullopt;
  // The start directory must be absolute, because MountedDirectory reads its joined path as
  // starting at the root.
  return DrivesOf(*config, AbsolutePath(desk_directory), HomeDirectory());
}

DosPlace PlaceOnDrives(const DosDrives& drives, const std::string& dos_path,
                       const std::string& current) {
  const bool current_has_drive = current.size() >= 2 && IsLetter(current[0]) && current[1] == ':';
  char letter = current_has_drive ? Upper(current[0]) : 'C';
  std::string rest = dos_path;
  if (rest.size() >= 2 && IsLetter(rest[0]) && rest[1] == ':') {
    letter = Upper(rest[0]);
    rest = rest.substr(2);
  }
  std::vector<std::string> names;
  const bool rooted = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
  // A relative path continues from the current directory only on the same drive. With current
  // "C:\GAMES", "C:X" becomes "C:\GAMES\X", but "D:X" becomes "D:\X".
  if (!rooted && current_has_drive && Upper(current[0]) == letter)
    names = Split(current.substr(2), "\\/");
  for (const std::string& name : Split(rest, "\\/")) names.push_back(name);
  // Resolved only after joining, so that ".." can climb out of the current directory: "..\X" from
  // "C:\A\B" gives "C:\A\X".
  names = Resolved(names);

  DosPlace place;
  place.dos = std::string(1, letter) + ":\\";
  for (std::size_t i = 0; i < names.size(); ++i) place.dos += (i == 0 ? "" : "\\") + names[i];
  const DosDrive* drive = drives.Find(letter);
  // For an unknown drive the DOS spelling is still filled in, while the kind and host keep their
  // defaults.
  if (drive == nullptr) return place;
  place.kind = drive->host.empty() ? DosPlace::Kind::Unseen : DosPlace::Kind::Host;
  if (drive->host.empty()) return place;
  std::string host = drive->host;
  // Each name is looked up in the directory found so far, so the names must be taken in order.
  for (const std::string& name : names) host = PathWithin(host, EntryFor(host, name));
  place.host = host;
  return place;
}

std::optional<std::string> DosPathOnDrives(const DosDrives& drives, const std::string& host_path) {
  if (host_path.empty() || host_path[0] != '/') return std::nullopt;
  const std::vector<std::string> names = HostNames(host_path);
  struct Root {
    char letter;
    FileIdentity identity;
  };
  std::vector<Root> roots;
  for (const DosDrive& drive : drives.drives) {
    if (drive.host.empty()) continue;
    // A mounted directory that cannot be identified is left out, as nothing could be matched with
    // it.
    if (const auto identity = IdentityOfHostFile(drive.host))
      roots.push_back({drive.letter, *identity});
  }
  // From the path itself up to the root: the first directory that is a drive's is the nearest.
  for (std::size_t depth = names.size() + 1; depth-- > 0;) {
    const std::optional<FileIdentity> identity = IdentityOfHostFile(HostJoined(names, depth));
    // A path whose last names do not exist yet can still be placed through a parent that does.
    if (!identity) continue;
    const auto root = std::find_if(roots.begin(), roots.end(), [&identity](const Root& r) {
      return SameDirectory(r.identity, *identity);
    });
    if (root == roots.end()) continue;
    std::string dos = std::string(1, root->letter) + ":";
    // The names below the matched directory remain: if "/home/ann" is the drive, depth is 2 and
    // "/home/ann/desk/a" adds the names at 2 and 3.
    for (std::size_t i = depth; i < names.size(); ++i) {
      const std::string name = CertainDosName(HostJoined(names, i), names[i]);
      // One name without a certain DOS form gives up the whole path; drives mounted further up are
      // not tried.
      if (name.empty()) return std::nullopt;
      dos += "\\" + name;
    }
    // Only the letter and colon means the path is the drive's own directory; the backslash makes
    // it the root, since a bare "C:" means the current directory.
    return dos.size() == 2 ? dos + "\\" : dos;
  }
  return std::nullopt;
}

DeskAsDosSeesIt DeskOnDrives(const DosDrives& drives, const std::string& desk_directory) {
  const std::string desk = AbsolutePath(desk_directory);
  if (const std::optional<std::string> dos = DosPathOnDrives(drives, desk)) return {*dos, true};
  // With no DOS path, the absolute host path is returned with "." and ".." resolved, and false
  // tells the caller which kind it got.
  return {HostJoined(HostNames(desk), HostNames(desk).size()), false};
}

}  // namespace iconbook
