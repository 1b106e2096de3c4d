#include "runner/program_files.h"

#include "host/host_files.h"
#include "machine/dos_path.h"

namespace iconbook {

bool CurrentDirectoryFiles::IsRegularFile(const std::string& path) {
  return iconbook::IsRegularFile(path);
}

bool CurrentDirectoryFiles::IsExecutableFile(const std::string& path) {
  return iconbook::IsExecutableFile(path);
}

std::optional<std::string> CurrentDirectoryFiles::HostPath(const std::string& dos_path) {
  return iconbook::HostPath(dos_path);
}

}  // namespace iconbook
