/*
 * Finds the dosbox.conf beside a DOS program and reads it, or says why it cannot be used. An empty
 * `file` in the result means there is none, which is no error.
 */
#include "runner/program_dos_settings.h"

#include <cerrno>
#include <optional>

#include "host/dos_engine.h"
#include "host/file_identity.h"
#include "host/host_files.h"
#include "host/process.h"
#include "host/trusted_files.h"
#include "machine/dos_drives.h"
#include "machine/dos_path.h"

namespace iconbook {

namespace {

bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  const std::optional<FileIdentity> first = IdentityOfHostFile(a);
  const std::optional<FileIdentity> second = IdentityOfHostFile(b);
  // Device and inode are compared because one file can be reached by different paths or through a
  // link.
  return first && second && first->device == second->device && first->inode == second->inode;
}

}  // namespace

ProgramDosSettings ReadProgramSettings(const std::string& host_file) {
  const std::optional<std::string> text = ReadHostFile(host_file);
  // Only these two errors mean that no file is there; another failure is reported through `why`,
  // with `file` set.
  if (!text && (errno == ENOENT || errno == ENOTDIR)) return {};
  ProgramDosSettings settings;
  settings.file = host_file;
  if (!text) {
    settings.why = errno == EINVAL ? "it is not a regular file" : SystemReason(errno);
    return settings;
  }
  // Its lines run as DOSBox's [autoexec]: one that others could have written is not used.
  settings.why = WhyFileIsOpenToOthers("the program's DOS settings", host_file);
  if (settings.why.empty()) settings.text = *text;
  return settings;
}

ProgramDosSettings ProgramSettingsAt(const DosPlace& directory, const std::string& desk_config) {
  if (directory.kind != DosPlace::Kind::Host) return {};
  const std::string file = PathWithin(directory.host, kDeskDosboxConfig);
  if (SameFile(file, desk_config)) return {};
  ProgramDosSettings settings = ReadProgramSettings(file);
  if (!settings.file.empty()) {
    const bool root = !directory.dos.empty() && directory.dos.back() == '\\';
    settings.shown = directory.dos + (root ? "" : "\\") + kDeskDosboxConfig;
  }
  return settings;
}

}  // namespace iconbook
