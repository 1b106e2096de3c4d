#include "runner/directory_lookups.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/fatal.h"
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

unsigned char Folded(char c) {
  return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

// -1, 0 or 1 as a's ASCII fold sorts before, with or after b's.
int CompareFolded(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i)
    if (Folded(a[i]) != Folded(b[i])) return Folded(a[i]) < Folded(b[i]) ? -1 : 1;
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool ListedBefore(std::string_view a, std::string_view b) {
  const int folded = CompareFolded(a, b);
  return folded != 0 ? folded < 0 : a < b;
}

// A relative path without the "./" it may start with ("./tool", a PATH entry "." joined to a
// name): the same file, looked up and kept once.
std::string_view WithoutDotSlash(std::string_view path) {
  std::size_t start = 0;
  while (path.substr(start).starts_with("./")) {
    start += 2;
    while (start < path.size() && path[start] == '/') ++start;
  }
  if (start == 0) return path;
  return start == path.size() ? std::string_view(".") : path.substr(start);
}

}  // namespace

bool HostLookups::Listing::Has(std::string_view name) const {
  return std::binary_search(
      names.begin(), names.end(), name,
      [](std::string_view a, std::string_view b) { return ListedBefore(a, b); });
}

const std::string* HostLookups::Listing::FirstIgnoringCase(std::string_view name) const {
  const auto first = std::lower_bound(
      names.begin(), names.end(), name,
      [](std::string_view a, std::string_view b) { return CompareFolded(a, b) < 0; });
  return first != names.end() && CompareFolded(*first, name) == 0 ? &*first : nullptr;
}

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
    : lookups_(lookups),
      directory_(std::move(host_directory)),
      here_(lookups.answers_[directory_]) {}

std::string DirectoryFiles::Joined(std::string_view path) const {
  if (directory_.empty() || (!path.empty() && path[0] == '/')) return std::string(path);
  if (path == ".") return directory_;
  std::string joined = directory_;
  if (joined.back() != '/') joined += '/';
  return joined.append(path);
}

HostLookups::Answers& DirectoryFiles::AnswersFor(std::string_view path) {
  return !path.empty() && path[0] == '/' ? lookups_.absolute_ : here_;
}

DirectoryFiles::At DirectoryFiles::Located(const std::string& path) {
  if (directory_.empty() || (!path.empty() && path[0] == '/')) return {AT_FDCWD, "", path.c_str()};
  const int fd = lookups_.DescriptorOf(directory_);
  if (fd >= 0) return {fd, "", path.c_str()};
  At at{AT_FDCWD, Joined(path), nullptr};
  at.path = at.joined.c_str();
  return at;
}

HostLookups::Status DirectoryFiles::StatOf(std::string_view named) {
  const std::string_view path = WithoutDotSlash(named);
  // A name of the directory itself that its listing lacks is not there.
  if (path.find('/') == std::string_view::npos && path != "." && path != "..") {
    if (own_listing_ == nullptr) {
      const auto listing = here_.listings.find(".");
      if (listing != here_.listings.end()) own_listing_ = &listing->second;
    }
    if (own_listing_ != nullptr && (!*own_listing_ || !(*own_listing_)->Has(path)))
      return {ENOENT, 0};
  }
  HostLookups::Answers& answers = AnswersFor(path);
  std::string key(path);
  if (const auto kept = answers.stats.find(key); kept != answers.stats.end()) return kept->second;
  HostLookups::Status status;
  const At at = Located(key);
  struct stat info {};
  if (StatAtCall(at.directory, at.path, &info) == 0)
    status.mode = info.st_mode;
  else
    status.error = errno;
  answers.stats.emplace(std::move(key), status);
  return status;
}

bool DirectoryFiles::IsRegularFile(const std::string& path) {
  const HostLookups::Status status = StatOf(path);
  return status.error == 0 && S_ISREG(status.mode);
}

bool DirectoryFiles::IsExecutableFile(const std::string& named) {
  if (!IsRegularFile(named)) return false;
  const std::string_view path = WithoutDotSlash(named);
  HostLookups::Answers& answers = AnswersFor(path);
  std::string key(path);
  if (const auto kept = answers.runnable.find(key); kept != answers.runnable.end())
    return kept->second;
  const At at = Located(key);
  const bool runnable = AccessAtCall(at.directory, at.path, X_OK) == 0;
  answers.runnable.emplace(std::move(key), runnable);
  return runnable;
}

bool DirectoryFiles::CommandFound(const std::string& name) {
  if (name.find('/') != std::string::npos) return IsExecutableFile(name);
  for (const std::string& directory : lookups_.PathDirectories())
    if (IsExecutableFile((directory.empty() ? "." : directory) + "/" + name)) return true;
  return false;
}

bool DirectoryFiles::Present(const std::string& listed, const std::string& name,
                             const std::string& path) {
  HostLookups::Answers& answers = AnswersFor(listed);
  if (const auto listing = answers.listings.find(listed); listing != answers.listings.end())
    return listing->second && listing->second->Has(name);
  if (const auto kept = answers.present.find(path); kept != answers.present.end())
    return kept->second;
  const At at = Located(path);
  struct stat info {};
  bool present = true;
  if (LstatAtCall(at.directory, at.path, &info) != 0) {
    if (!MeansMissing(errno))
      Fatal("cannot look for '" + Joined(path) + "': " + std::strerror(errno));
    present = false;
  }
  answers.present.emplace(path, present);
  return present;
}

const std::optional<HostLookups::Listing>& DirectoryFiles::ListingOf(const std::string& listed) {
  HostLookups::Answers& answers = AnswersFor(listed);
  if (const auto kept = answers.listings.find(listed); kept != answers.listings.end())
    return kept->second;
  const At at = Located(listed);
  HostLookups::Listing listing;
  if (!ListDirectoryAtCall(at.directory, at.path, listing.names)) {
    if (!MeansMissing(errno))
      Fatal("cannot list '" + Joined(listed) + "': " + std::strerror(errno));
    return answers.listings.emplace(listed, std::nullopt).first->second;
  }
  std::sort(listing.names.begin(), listing.names.end(), ListedBefore);
  return answers.listings.emplace(listed, std::move(listing)).first->second;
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
  const std::string* found = listing ? listing->FirstIgnoringCase(name) : nullptr;
  return found != nullptr ? *found : name;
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
