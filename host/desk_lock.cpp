#include "host/desk_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "host/file_calls.h"
#include "host/process_wide.h"

namespace iconbook {

bool LockDirectory(const std::string& host_path) {
  // A second cycle in this same process already holds it.
  if (process_wide.locked_desks.count(host_path) != 0) return true;
  // Deliberately kept open until the process ends: the lock lives as long as the descriptor.
  const int fd = OpenFileCall(host_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const bool in_use = errno == EWOULDBLOCK;
    CloseCall(fd);
    return !in_use;
  }
  process_wide.locked_desks.insert(host_path);
  return true;
}

}  // namespace iconbook
