#pragma once
// The one loop that writes all of a piece of bytes through the file-call seam.

#include <string_view>

namespace iconbook {

// Writes every byte, going on after a short write or an interrupted one; false with errno set
// (ENOSPC when the system wrote nothing and gave no reason).
bool WriteAll(int fd, std::string_view bytes);

}  // namespace iconbook
