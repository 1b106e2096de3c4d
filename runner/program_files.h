#pragma once
// The files a program line is planned by (runner/program_line.h), as the directory the line
// runs in sees them: a relative path is taken from that directory, which is never entered. The
// cycle plans by paths from the icon's directory; the icon check through the look-ups it keeps
// (runner/directory_lookups.h).

#include <optional>
#include <string>
#include <utility>

namespace iconbook {

class ProgramFiles {
 public:
  // As host/host_files.h has them.
  virtual bool IsRegularFile(const std::string& path) = 0;
  virtual bool IsExecutableFile(const std::string& path) = 0;
  // As platform/dos_path.h has it: a relative result is relative to the same directory.
  virtual std::optional<std::string> HostPath(const std::string& dos_path) = 0;

 protected:
  ~ProgramFiles() = default;
};

// A directory's files by their paths from it, looked up afresh each time ("" the current
// directory).
class DirectoryPathFiles final : public ProgramFiles {
 public:
  explicit DirectoryPathFiles(std::string directory) : directory_(std::move(directory)) {}
  bool IsRegularFile(const std::string& path) override;
  bool IsExecutableFile(const std::string& path) override;
  std::optional<std::string> HostPath(const std::string& dos_path) override;

 private:
  std::string directory_;
};

}  // namespace iconbook
