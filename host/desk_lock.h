#pragma once
// One iconbook a desk: two launchers on one desk would each write the book over the other's
// changes.

#include <string>

namespace iconbook {

// Takes an advisory lock on the directory for the rest of this process's life; the kernel
// drops it when the process ends, however it ends, and programs started later do not inherit
// it. False only when another process holds it; a file system without locks does not stop us.
bool LockDirectory(const std::string& host_path);

}  // namespace iconbook
