/*
 * Moves through the bytes by what each call took; an empty piece succeeds without a call.
 */
#include "host/write_all.h"

#include <cerrno>

#include "host/file_calls.h"

namespace iconbook {

bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = WriteCall(fd, bytes.data() + done, bytes.size() - done);
    // Nothing was taken, so the same bytes are offered again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace iconbook
