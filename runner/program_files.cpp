/*
 * Answers for one directory by joining paths to it.
 */
#include "runner/program_files.h"

#include "host/host_files.h"
#include "machine/dos_path.h"

namespace iconbook {

bool DirectoryPathFiles::IsRegularFile(const std::string& path) {
  // The qualified name reaches the host's function; unqualified, the member would call itself.
  return iconbook::IsRegularFile(PathWithin(directory_, path));
}

bool DirectoryPathFiles::IsExecutableFile(const std::string& path) {
  return iconbook::IsExecutableFile(PathWithin(directory_, path));
}

std::optional<std::string> DirectoryPathFiles::HostPath(const std::string& dos_path) {
  return iconbook::HostPath(dos_path, directory_);
}

}  // namespace iconbook
