#include "runner/directory_lookups.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/fatal.h"
#include "host/file_calls.h"
#include "host/host_files.h"
#include "machine/dos_path.h"

namespace iconbook {

namespace {

// Directories kept open at once; past it they are all closed and opened again when needed.
constexpr std::size_t kDescriptorsKept = 16;

// Only these say that nothing is there, as platform/dos_path.h reads a failed look-up: an I/O
// error or a refusal is never taken for a missing file.
bool MeansMissing(int error) {
  return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG;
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

// The entry kept under the key, made when there is none.
template <class T>
T& KeptEntry(KeptMap<T>& kept, std::string_view key) {
  if (const auto found = kept.find(key); found != kept.end()) return found->second;
  return kept.try_emplace(KeptText(key, kept.get_allocator())).first->second;
}

}  // namespace

bool HostLookups::Listing::Sorted() const {
  // A sort costs about as much as this many looks through the names one by one: a look at
  // most names stops at their first character, a sort compares each name some log n times.
  const auto looks_worth_a_sort = 4 * static_cast<int>(std::bit_width(names.size())) + 8;
  if (!sorted_ && ++looks_ > looks_worth_a_sort) {
    std::sort(names.begin(), names.end(), ListedBefore);
    sorted_ = true;
  }
  return sorted_;
}

bool HostLookups::Listing::Has(std::string_view name) const {
  if (!Sorted()) return std::find(names.begin(), names.end(), name) != names.end();
  return std::binary_search(
      names.begin(), names.end(), name,
      [](std::string_view a, std::string_view b) { return ListedBefore(a, b); });
}

const KeptText* HostLookups::Listing::FirstIgnoringCase(std::string_view name) const {
  if (!Sorted()) {
    const KeptText* first = nullptr;
    for (const KeptText& listed : names)
      if (CompareFolded(listed, name) == 0 && (first == nullptr || listed < *first))
        first = &listed;
    return first;
  }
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
    path_directories_ = iconbook::PathDirectories();
  }
  return *path_directories_;
}

DirectoryFiles::DirectoryFiles(HostLookups& lookups, std::string host_directory)
    : lookups_(lookups),
      directory_(std::move(host_directory)),
      here_(KeptEntry(lookups.answers_, directory_)) {}

HostLookups::Answer& DirectoryFiles::AnswerOf(HostLookups::Answers& answers,
                                              std::string_view path) {
  return KeptEntry(answers, path);
}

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
  if (directory_.empty() || (!path.empty() && path[0] == '/')) return {AT_FDCWD, path.c_str(), ""};
  const int fd = lookups_.DescriptorOf(directory_);
  if (fd >= 0) return {fd, path.c_str(), ""};
  return {AT_FDCWD, path.c_str(), Joined(path)};
}

HostLookups::Status DirectoryFiles::StatOf(std::string_view named) {
  const std::string_view path = WithoutDotSlash(named);
  // A name of the directory itself that its listing lacks is not there.
  if (path.find('/') == std::string_view::npos && path != "." && path != "..") {
    if (own_ == nullptr) {
      const auto own = here_.find(".");
      if (own != here_.end()) own_ = &own->second;
    }
    if (own_ != nullptr && own_->listed && (!own_->listing || !own_->listing->Has(path)))
      return {ENOENT, 0};
  }
  HostLookups::Answer& answer = AnswerOf(AnswersFor(path), path);
  if (!answer.status) {
    const std::string given(path);
    const At at = Located(given);
    struct stat info {};
    if (StatAtCall(at.directory, at.path(), &info) == 0)
      answer.status = HostLookups::Status{0, info.st_mode};
    else
      answer.status = HostLookups::Status{errno, 0};
  }
  return *answer.status;
}

bool DirectoryFiles::IsRegularFile(const std::string& path) {
  const HostLookups::Status status = StatOf(path);
  return status.error == 0 && S_ISREG(status.mode);
}

bool DirectoryFiles::IsExecutableFile(const std::string& named) {
  if (!IsRegularFile(named)) return false;
  const std::string path(WithoutDotSlash(named));
  HostLookups::Answer& answer = AnswerOf(AnswersFor(path), path);
  if (!answer.runnable) {
    const At at = Located(path);
    answer.runnable = AccessAtCall(at.directory, at.path(), X_OK) == 0;
  }
  return *answer.runnable;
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
  if (const auto kept = answers.find(listed); kept != answers.end() && kept->second.listed)
    return kept->second.listing && kept->second.listing->Has(name);
  HostLookups::Answer& answer = AnswerOf(answers, path);
  if (!answer.present) {
    const At at = Located(path);
    struct stat info {};
    if (LstatAtCall(at.directory, at.path(), &info) == 0)
      answer.present = true;
    else if (MeansMissing(errno))
      answer.present = false;
    else
      Fatal("cannot look for '" + Joined(path) + "': " + std::strerror(errno));
  }
  return *answer.present;
}

const std::optional<HostLookups::Listing>& DirectoryFiles::ListingOf(const std::string& listed) {
  HostLookups::Answers& answers = AnswersFor(listed);
  HostLookups::Answer& answer = AnswerOf(answers, listed);
  if (!answer.listed) {
    const At at = Located(listed);
    HostLookups::Listing listing{std::pmr::vector<KeptText>(answers.get_allocator())};
    if (ListDirectoryAtCall(at.directory, at.path(), [&listing](std::string_view name) {
          listing.names.emplace_back(name);
        })) {
      answer.listing = std::move(listing);
    } else if (!MeansMissing(errno)) {
      Fatal("cannot list '" + Joined(listed) + "': " + std::strerror(errno));
    }
    answer.listed = true;
  }
  return answer.listing;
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
  const KeptText* found = listing ? listing->FirstIgnoringCase(name) : nullptr;
  return found != nullptr ? std::string(*found) : name;
}

std::optional<std::string> DirectoryFiles::HostPath(const std::string& dos_path) {
  // As machine/dos_path.h resolves a DOS path, but from this directory's kept look-ups.
  return HostPathMatching(dos_path, [this](const std::string& resolved, const std::string& name) {
    return MatchIn(resolved, name);
  });
}

}  // namespace iconbook
