#pragma once
// The host's files as a program line run in a directory would see them, looked up from that
// directory without entering it, every answer kept for the rest of one look (a page's icons,
// or the whole book's): icons that share a directory or a program cost their look-ups once.
// A directory is listed at most once a look, the first time a name is not there as written,
// and its listing then answers every later look-up of a name in it (NAME.COM, NAME.EXE,
// NAME.BAT). What changes on the disk during a look is seen by the next one.

#include <functional>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runner/program_files.h"

namespace iconbook {

// What a look keeps is made in the look's own arena, and let go all at once when it ends: a
// large book's answers are hundreds of thousands of small pieces.
using KeptText = std::pmr::string;
struct KeptTextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept {
    return std::hash<std::string_view>{}(text);
  }
};
struct KeptTextEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};
// Found by any kind of string, without making a kept one to look with.
template <class T>
using KeptMap = std::pmr::unordered_map<KeptText, T, KeptTextHash, KeptTextEqual>;

class HostLookups {
 public:
  HostLookups() = default;
  ~HostLookups();
  HostLookups(const HostLookups&) = delete;
  HostLookups& operator=(const HostLookups&) = delete;

  // Whether the cycle could change to the host directory (relative to the current directory,
  // or absolute): it is one, and this user may search it.
  bool CanEnter(const std::string& host_directory);
  // Where what the look keeps is made, for as long as the look lasts.
  std::pmr::memory_resource* arena() { return &arena_; }

 private:
  friend class DirectoryFiles;

  struct Status {
    int error = 0;  // 0 when the stat succeeded
    unsigned mode = 0;
  };
  struct Listing {
    // As the directory gave them until enough look-ups were made in them to pay for a sort;
    // from then on in the order of their ASCII folds, and of their bytes among equal folds.
    // A start's few icons look a directory up a few dozen times at most, fewer than a sort
    // of a large one costs.
    explicit Listing(std::pmr::vector<KeptText> listed) : names(std::move(listed)) {}
    mutable std::pmr::vector<KeptText> names;
    bool Has(std::string_view name) const;
    // Of the names equal to this one ignoring case, the first in byte order; nullptr for none.
    const KeptText* FirstIgnoringCase(std::string_view name) const;

   private:
    // Counts a look-up; true once the names are sorted.
    bool Sorted() const;
    mutable int looks_ = 0;
    mutable bool sorted_ = false;
  };
  // What was found of one path, each answer once it was asked for.
  struct Answer {
    std::optional<Status> status;  // following a link
    std::optional<bool> present;   // not following one
    std::optional<bool> runnable;  // access for running
    bool listed = false;
    std::optional<Listing> listing;  // when listed: nullopt, no such directory
  };
  // By the path as it was looked up from one directory; what a listing answers is not kept
  // twice.
  using Answers = KeptMap<Answer>;

  // A descriptor of the directory, kept open for the look (a few at a time); -1 when it cannot
  // be opened.
  int DescriptorOf(const std::string& host_directory);
  const std::vector<std::string>& PathDirectories();

  // First, so that it outlives what is kept in it.
  std::pmr::monotonic_buffer_resource arena_;
  KeptMap<Answers> answers_{&arena_};  // by directory, "" the current one
  Answers absolute_{&arena_};          // absolute paths, from anywhere
  std::unordered_map<std::string, int> descriptors_;
  std::optional<std::vector<std::string>> path_directories_;
};

// The files of one directory ("" for the current one), as the cycle would see them after
// changing to it.
class DirectoryFiles final : public ProgramFiles {
 public:
  DirectoryFiles(HostLookups& lookups, std::string host_directory);

  bool IsRegularFile(const std::string& path) override;
  bool IsExecutableFile(const std::string& path) override;
  // A look-up or a listing that fails other than "not there" ends the run with a report.
  std::optional<std::string> HostPath(const std::string& dos_path) override;
  // Whether a command is found as the shell would find it there: a name holding a slash as it
  // stands, any other in the directories of PATH (an empty entry is the directory itself).
  bool CommandFound(const std::string& name);

 private:
  // Where a system call looks a path up: from the directory's descriptor, else by the path
  // joined to it.
  struct At {
    int directory;
    const char* given;   // the path as given, which must outlive this
    std::string joined;  // when there is no descriptor
    const char* path() const { return joined.empty() ? given : joined.c_str(); }
  };
  At Located(const std::string& path);
  // The path joined to the directory, as reports name it.
  std::string Joined(std::string_view path) const;
  HostLookups::Answers& AnswersFor(std::string_view path);
  // The path's answers, kept from now on.
  static HostLookups::Answer& AnswerOf(HostLookups::Answers& answers, std::string_view path);
  HostLookups::Status StatOf(std::string_view path);
  bool Present(const std::string& listed, const std::string& name, const std::string& path);
  const std::optional<HostLookups::Listing>& ListingOf(const std::string& listed);
  // The entry of a directory that stands for a name, as platform/dos_path.h finds it: the
  // exact name first, else the first in byte order of those that match it ignoring case.
  std::string MatchIn(const std::string& resolved, const std::string& name);

  HostLookups& lookups_;
  std::string directory_;
  HostLookups::Answers& here_;
  const HostLookups::Answer* own_ = nullptr;  // the directory's own, once there is one
};

}  // namespace iconbook
