/*
 * Carries one success flag through write, chmod, sync, close and rename, so the rename comes only
 * after all the others succeeded and a failure removes the temporary file.
 */
#include "host/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace iconbook {

bool WriteWholeFile(const std::string& host_path, const std::string& bytes) {
  const std::filesystem::path target(host_path);
  // mkstemp makes a name of its own that nothing else holds, so no other file is touched.
  std::string pattern = (target.parent_path() / (target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(n);
  }
  // mkostemp makes the file with mode 0600, for its owner alone.
  ok = ::fchmod(fd, 0644) == 0 && ok;
  ok = ::fsync(fd) == 0 && ok;
  // The call stands left of `&& ok`, so the descriptor is closed even after an earlier step
  // failed.
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(name.data(), host_path.c_str()) == 0;
  if (!ok) ::unlink(name.data());
  return ok;
}

}  // namespace iconbook
