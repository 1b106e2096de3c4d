#pragma once
// Which file a name stands for, and in which state: its device, inode, size and modification
// time. A sync tool that puts a new book.dat in place by a rename gives a new inode; an edit in
// place a new size or time. Two looks that agree mean nothing was written in between.

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

namespace iconbook {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = -1;
  std::int64_t mtime_ns = 0;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const struct stat& info);
// The identity of the file the path names (a link followed); nullopt when it cannot be looked
// at (missing, say).
std::optional<FileIdentity> IdentityOfFile(const std::string& host_path);

}  // namespace iconbook
