#pragma once
// Notices kept for the launcher's next start: the relaunch cycle runs programs after the
// launcher has ended, so what went wrong is written into the desk (notice.~~, one line a
// notice), and the next start takes them, to show each once.

#include <string>
#include <vector>

namespace iconbook {

inline constexpr const char* kPendingNoticeFile = "notice.~~";

// Adds a notice to the desk directory (a host path), forced to the disk; false when it could
// not be written.
bool AddPendingNotice(const std::string& desk_directory, const std::string& notice);
// The notices kept in the current directory, the desk, in order; the file is gone afterwards,
// so a launcher that ends before showing them does not show them again.
std::vector<std::string> TakePendingNotices();

}  // namespace iconbook
