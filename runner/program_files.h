#pragma once
// The files a program line is planned by (runner/program_line.h), as the directory the line
// runs in sees them: a relative path is taken from that directory. The cycle plans in the
// current directory, which it has just entered; the icon check plans from the icon's
// directory without entering it (runner/directory_lookups.h).

#include <optional>
#include <string>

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

// The current directory's files, looked up afresh each time.
class CurrentDirectoryFiles final : public ProgramFiles {
 public:
  bool IsRegularFile(const std::string& path) override;
  bool IsExecutableFile(const std::string& path) override;
  std::optional<std::string> HostPath(const std::string& dos_path) override;
};

}  // namespace iconbook
