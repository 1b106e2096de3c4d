#pragma once
// Notices kept for the launcher's next start: the relaunch cycle runs programs after the
// launcher has ended, so what went wrong is written into the desk (notice.~~, one line a
// notice) and the next start shows it in a message box and deletes the file, so it is shown
// once.

#include <string>

namespace iconbook {

inline constexpr const char* kPendingNoticeFile = "notice.~~";

// Adds a notice to the desk directory (a host path); false when it could not be written.
bool AddPendingNotice(const std::string& desk_directory, const std::string& notice);

}  // namespace iconbook
