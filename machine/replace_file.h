#pragma once
// The last step of every all-or-nothing write: a scratch file, complete and on the disk, takes
// the place of the user's file in one rename.

#include <optional>
#include <string>

#include "host/file_identity.h"

namespace iconbook {

enum class ReplaceOutcome {
  Replaced,          // the target now holds the scratch file's bytes
  ReadOnly,          // the target is read-only and was left as it was
  ChangedMeanwhile,  // the target was no longer the file expected, and was left as it was
};

// Whether the file (a link's real file) exists and is read-only: no write permission for
// anyone, or none for this user.
bool IsReadOnlyFile(const std::string& file_name);

// Puts the scratch file (DOS names, relative to the current directory) in place of the target.
// A target that is a symbolic link is written through: its real file is replaced, by a rename
// within the real file's own directory; only when every link on the way and the real file are
// this user's own (otherwise the run ends with a report, the target as it was). The target keeps
// its permissions. A read-only target is never replaced. The directory is synced after the rename,
// so that a power loss keeps the new file under its name. The scratch file is gone afterwards in
// every outcome; a failure ends the run with a report, the target left as it was.
ReplaceOutcome ReplaceWithScratch(const std::string& scratch, const std::string& target);
// The same, only over the version of the target that `expected` names (the one the scratch
// file was made from; none: no check): a file another writer put there meanwhile, as a sync
// tool does by a rename at any moment, is never written over. The scratch file and the target
// swap names in one step and the file swapped out is looked at afterwards, so no writer can slip
// in between the look and the rename; another writer's file is swapped back, the scratch file
// removed, and the outcome is ChangedMeanwhile.
ReplaceOutcome ReplaceWithScratch(const std::string& scratch, const std::string& target,
                                  const std::optional<FileIdentity>& expected);

}  // namespace iconbook
