/*
 * Puts sample files back into an existing desk while keeping what the user changed there. Both
 * entry points look for the desk's file by name in any case, compare its bytes with the sample's,
 * and return text telling what was done. A differing picture stays as it is; a differing menu is
 * replaced only on request, after a copy of it has been written.
 */
#include "runner/sample_restore.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "base/desk_files.h"
#include "base/fatal.h"
#include "base/text.h"
#include "host/host_files.h"
#include "host/process.h"

namespace iconbook {

namespace {

std::string Joined(const std::string& directory, const std::string& name) {
  return directory + "/" + name;
}

// The desk's own spelling of a name, found in any case; nullopt when it has none.
std::optional<std::string> NameIn(const std::vector<HostEntry>& entries, const std::string& name) {
  for (const HostEntry& entry : entries)
    if (SameNameIgnoringCase(entry.name, name)) return entry.name;
  return std::nullopt;
}

// A failed listing ends in Fatal, so callers can take an empty result as an empty directory.
std::vector<HostEntry> Listed(const std::string& directory) {
  const auto entries = ListHostDirectory(directory, true);
  if (!entries) Fatal("cannot list " + directory + ": " + SystemReason(errno));
  return *entries;
}

// The size test also keeps the subtraction from wrapping below zero; a file named just ".pic" is
// no picture.
bool IsPicture(const std::string& name) {
  return name.size() > 4 && SameNameIgnoringCase(name.substr(name.size() - 4), ".pic");
}

}  // namespace

std::vector<std::string> RestoreSamplePictures(const std::string& desk,
                                               const DeskSources& sources) {
  const std::vector<HostEntry> present = Listed(desk);
  std::vector<std::string> done, put_back;
  std::vector<HostEntry> sample = Listed(sources.sample_desk);
  // Sorted so that the messages name the pictures in the same order however the host lists them.
  std::sort(sample.begin(), sample.end(),
            [](const HostEntry& a, const HostEntry& b) { return a.name < b.name; });
  for (const HostEntry& entry : sample) {
    if (!entry.regular || !IsPicture(entry.name)) continue;
    const std::string from = Joined(sources.sample_desk, entry.name);
    const std::optional<std::string> bytes = ReadHostFile(from);
    if (!bytes) Fatal("cannot read the sample desk's " + from + ": " + SystemReason(errno));
    if (const std::optional<std::string> own = NameIn(present, entry.name)) {
      // An own file that cannot be read compares unequal to the sample, so it is reported as kept.
      // An identical one is passed over silently.
      if (ReadHostFile(Joined(desk, *own)) != bytes)
        done.push_back("kept your own " + *own + " (remove it to get the sample's)");
      continue;
    }
    if (!WriteNewFile(Joined(desk, entry.name), *bytes) && errno != EEXIST)
      Fatal("cannot write " + Joined(desk, entry.name) + ": " + SystemReason(errno));
    put_back.push_back(entry.name);
  }
  if (!put_back.empty()) {
    std::string names;
    for (const std::string& name : put_back) names += (names.empty() ? "" : ", ") + name;
    done.insert(done.begin(), "put back " + std::to_string(put_back.size()) +
                                  (put_back.size() == 1 ? " picture: " : " pictures: ") + names);
  }
  return done;
}

std::string RestoreSampleMenu(const std::string& desk, const DeskSources& sources,
                              bool replace_own) {
  const std::string from = Joined(sources.sample_desk, kMenuFile);
  const std::optional<std::string> sample = ReadHostFile(from);
  if (!sample) Fatal("cannot read the sample desk's " + from + ": " + SystemReason(errno));
  const std::vector<HostEntry> present = Listed(desk);
  const std::optional<std::string> own = NameIn(present, kMenuFile);
  std::string kept;
  if (own) {
    const std::optional<std::string> menu = ReadHostFile(Joined(desk, *own));
    // Without replace_own even an unreadable menu is left alone; with it, one that cannot be read
    // is fatal, since no copy could be kept.
    if (menu == sample || !replace_own) return "";
    if (!menu) Fatal("cannot read " + Joined(desk, *own) + ": " + SystemReason(errno));
    // Never over an earlier copy: the first free name.
    for (int n = 1; kept.empty(); ++n) {
      // With JOT.BAK and jot-2.bak present, the copy becomes jot-3.bak.
      const std::string name = n == 1 ? "jot.bak" : "jot-" + std::to_string(n) + ".bak";
      if (NameIn(present, name)) continue;
      // The copy comes before the menu is overwritten: if it fails, the user's menu is still
      // untouched.
      if (!WriteNewFile(Joined(desk, name), *menu))
        Fatal("cannot write " + Joined(desk, name) + ": " + SystemReason(errno));
      kept = name;
    }
  }
  // Uses the desk's own spelling, so a host that tells case apart does not end up with two menus.
  // A missing menu is written even without replace_own.
  if (!WriteWholeFile(Joined(desk, own.value_or(kMenuFile)), *sample))
    Fatal("cannot write " + Joined(desk, own.value_or(kMenuFile)) + ": " + SystemReason(errno));
  return kept.empty() ? "put back " + std::string(kMenuFile)
                      : "put back " + std::string(kMenuFile) + ", yours kept as " + kept;
}

}  // namespace iconbook
