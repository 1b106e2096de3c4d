#include "runner/directory_lookups.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/fatal.h"
#include "base/text.h"
#include "host/file_calls.h"

namespace iconbook {

namespace {

// Directories kept open at once; past it they are all closed and opened again when needed.
constexpr std::size_t kDescriptorsKept = 16;

// Only these say that nothing is there, as platform/dos_path.h reads a failed look-up: an I/O
// error or a refusal is never taken for a missing file.
bool MeansMissing(int error) {
  return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG;
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

HostLookups::~HostLookups() {
  for (const auto& [directory, fd] : descriptors_)
    if (fd >= 0) CloseCall(fd);
}

int HostLookups::DescriptorOf(const std::string& host_directory) {
  if (const auto kept = descriptors_.find(host_directory); kept != descriptors_.end())
    return kept->second;
  if (descriptors_.size() >= kDescriptorsKept) {
    for (const auto& [directory, fd] : descriptors_)
      if (fd >= 0) CloseCall(fd);
    descriptors_.clear();
  }
  // O_PATH: a directory this user may search but not read can still be looked up from.
  const int fd = OpenFileCall(host_directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  descriptors_.emplace(host_directory, fd);
  return fd;
}

bool HostLookups::CanEnter(const std::string& host_directory) {
  const int fd = DescriptorOf(host_directory);
  // Searching "." from it asks what a change of directory asks: search permission on it.
  return fd >= 0 && AccessAtCall(fd, ".", X_OK) == 0;
}

const std::vector<std::string>& HostLookups::PathDirectories() {
  if (!path_directories_) {
    // As host/host_files.h's FindOnPath reads PATH.
    const char* path = std::getenv("PATH");
    const std::string directories = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    path_directories_.emplace();
    for (std::size_t start = 0; start <= directories.size();) {
      std::size_t end = directories.find(':', start);
      if (end == std::string::npos) end = directories.size();
      path_directories_->push_back(directories.substr(start, end - start));
      start = end + 1;
    }
  }
  return *path_directories_;
}

DirectoryFiles::DirectoryFiles(HostLookups& lookups, std::string host_directory)
    : lookups_(lookups), directory_(std::move(host_directory)) {}

std::string DirectoryFiles::Joined(const std::string& path) const {
  if (directory_.empty() || (!path.empty() && path[0] == '/')) return path;
  if (path == ".") return directory_;
  return directory_.back() == '/' ? directory_ + path : directory_ + "/" + path;
}

DirectoryFiles::At DirectoryFiles::Located(const std::string& path) {
  if (directory_.empty() || (!path.empty() && path[0] == '/')) return {AT_FDCWD, path};
  const int fd = lookups_.DescriptorOf(directory_);
  if (fd >= 0) return {fd, path};
  return {AT_FDCWD, Joined(path)};
}

const HostLookups::Status& DirectoryFiles::StatOf(const std::string& path) {
  const std::string key = Joined(path);
  if (const auto kept = lookups_.stats_.find(key); kept != lookups_.stats_.end())
    return kept->second;
  HostLookups::Status status;
  const auto listing = lookups_.listings_.find(Joined("."));
  if (path.find('/') == std::string::npos && path != "." && path != ".." &&
      listing != lookups_.listings_.end() &&
      (!listing->second || !listing->second->names.contains(path))) {
    status.error = ENOENT;  // the directory's listing has no such name
  } else {
    const At at = Located(path);
    struct stat info {};
    if (StatAtCall(at.directory, at.path.c_str(), &info) == 0)
      status.mode = info.st_mode;
    else
      status.error = errno;
  }
  return lookups_.stats_.emplace(key, status).first->second;
}

bool DirectoryFiles::IsRegularFile(const std::string& path) {
  const HostLookups::Status& status = StatOf(path);
  return status.error == 0 && S_ISREG(status.mode);
}

bool DirectoryFiles::IsExecutableFile(const std::string& path) {
  if (!IsRegularFile(path)) return false;
  const std::string key = Joined(path);
  if (const auto kept = lookups_.runnable_.find(key); kept != lookups_.runnable_.end())
    return kept->second;
  const At at = Located(path);
  const bool runnable = AccessAtCall(at.directory, at.path.c_str(), X_OK) == 0;
  return lookups_.runnable_.emplace(key, runnable).first->second;
}

bool DirectoryFiles::CommandFound(const std::string& name) {
  if (name.find('/') != std::string::npos) return IsExecutableFile(name);
  for (const std::string& directory : lookups_.PathDirectories())
    if (IsExecutableFile((directory.empty() ? "." : directory) + "/" + name)) return true;
  return false;
}

bool DirectoryFiles::Present(const std::string& listed, const std::string& name,
                             const std::string& path) {
  const std::string key = Joined(path);
  if (const auto kept = lookups_.present_.find(key); kept != lookups_.present_.end())
    return kept->second;
  bool present = false;
  if (const auto listing = lookups_.listings_.find(Joined(listed));
      listing != lookups_.listings_.end()) {
    present = listing->second && listing->second->names.contains(name);
  } else {
    const At at = Located(path);
    struct stat info {};
    if (LstatAtCall(at.directory, at.path.c_str(), &info) == 0)
      present = true;
    else if (!MeansMissing(errno))
      Fatal("cannot look for '" + key + "': " + std::strerror(errno));
  }
  return lookups_.present_.emplace(key, present).first->second;
}

const std::optional<HostLookups::Listing>& DirectoryFiles::ListingOf(const std::string& listed) {
  const std::string key = Joined(listed);
  if (const auto kept = lookups_.listings_.find(key); kept != lookups_.listings_.end())
    return kept->second;
  const At at = Located(listed);
  DIR* dir = OpenDirAtCall(at.directory, at.path.c_str());
  if (dir == nullptr) {
    if (!MeansMissing(errno)) Fatal("cannot list '" + key + "': " + std::strerror(errno));
    return lookups_.listings_.emplace(key, std::nullopt).first->second;
  }
  HostLookups::Listing listing;
  for (;;) {
    const dirent* entry = ReadDirCall(dir);
    if (entry == nullptr) {
      const int error = errno;
      CloseDirCall(dir);
      if (error != 0) Fatal("cannot list '" + key + "': " + std::strerror(error));
      break;
    }
    std::string name = entry->d_name;
    auto [first, added] = listing.first_of_fold.try_emplace(ToLower(name), name);
    if (!added && name < first->second) first->second = name;
    listing.names.insert(std::move(name));
  }
  return lookups_.listings_.emplace(key, std::move(listing)).first->second;
}

std::string DirectoryFiles::MatchIn(const std::string& resolved, const std::string& name) {
  if (name == "." || name == "..") return name;
  // Past the longest path the system takes, nothing is there to be found or listed.
  if (resolved.size() >= PATH_MAX) return name;
  const std::string path =
      resolved.empty() ? name : (resolved == "/" ? "/" + name : resolved + "/" + name);
  const std::string listed = resolved.empty() ? "." : resolved;
  if (Present(listed, name, path)) return name;
  const std::optional<HostLookups::Listing>& listing = ListingOf(listed);
  if (!listing) return name;
  const auto found = listing->first_of_fold.find(ToLower(name));
  return found == listing->first_of_fold.end() ? name : found->second;
}

std::optional<std::string> DirectoryFiles::HostPath(const std::string& dos_path) {
  // As platform/dos_path.h resolves a DOS path, but from this directory.
  if (!dos_path.empty() && dos_path[0] == '/') return dos_path;  // a host path already
  std::string rest = dos_path;
  std::string resolved;  // "" means the directory itself
  if (rest.size() >= 2 && IsLetter(rest[0]) && rest[1] == ':') {
    if (rest[0] != 'c' && rest[0] != 'C') return std::nullopt;
    rest = rest.substr(2);
  }
  for (char& c : rest)
    if (c == '\\') c = '/';
  if (!rest.empty() && rest[0] == '/') resolved = "/";
  std::size_t start = 0;
  while (start < rest.size()) {
    std::size_t end = rest.find('/', start);
    if (end == std::string::npos) end = rest.size();
    if (end > start) {
      const std::string match = MatchIn(resolved, rest.substr(start, end - start));
      if (resolved.empty())
        resolved = match;
      else if (resolved == "/")
        resolved += match;
      else
        resolved += "/" + match;
    }
    start = end + 1;
  }
  return resolved.empty() ? std::string(".") : resolved;
}

}  // namespace iconbook
