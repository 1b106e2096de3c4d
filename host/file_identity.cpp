/*
 * Turns a stat result into four integers that can be compared for equality, folding the
 * modification time into nanoseconds: 2 s and 5 ns become 2,000,000,005.
 */
#include "host/file_identity.h"

#include "host/file_calls.h"

namespace iconbook {

FileIdentity IdentityOf(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::int64_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

std::optional<FileIdentity> IdentityOfHostFile(const std::string& host_path) {
  struct stat info {};
  if (StatCall(host_path.c_str(), &info) != 0) return std::nullopt;
  return IdentityOf(info);
}

}  // namespace iconbook
