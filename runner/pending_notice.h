#pragma once
// Notices kept for the launcher's next start: the relaunch cycle runs programs after the
// launcher has ended, so what went wrong is written into the desk (notice.~~, one line a
// notice), and the next start takes them, to show each once.

#include <cstddef>
#include <string>
#include <vector>

#include "base/desk_files.h"

namespace iconbook {

inline constexpr const char* kPendingNoticeFile = "notice.~~";
// Notices beyond this many bytes are not read: a file that large is not the cycle's.
inline constexpr std::size_t kLargestNoticeFile = 64 * 1024;

// Adds a notice to the desk directory (a host path), forced to the disk; false when it could
// not be written.
bool AddPendingNotice(const DeskDirectory& desk, const std::string& notice);
// The notices kept in the current directory, the desk, in order; the file is gone afterwards,
// so a launcher that ends before showing them does not show them again. A notice file that is
// not the cycle's own (a link, another user's, too large) is removed unread.
std::vector<std::string> TakePendingNotices();

}  // namespace iconbook
