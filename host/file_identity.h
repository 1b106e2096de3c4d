#pragma once
// Which file a name stands for, and which version of it: what a cache of a file's bytes checks
// before it trusts them. A replacement by rename (an editor's save, a sync tool) changes the
// inode, a write in place the size or the modification time.

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

namespace iconbook {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modified_ns = 0;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const struct stat& info);
// The identity of the file at the host path (a link's real file); none when it cannot be
// looked at, for whatever reason: a caller then reads the file again and meets the reason.
std::optional<FileIdentity> IdentityOfHostFile(const std::string& host_path);

}  // namespace iconbook
