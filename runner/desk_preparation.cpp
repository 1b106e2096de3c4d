#include "runner/desk_preparation.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "base/desk_files.h"
#include "base/fatal.h"
#include "base/text.h"
#include "host/file_calls.h"
#include "host/host_files.h"
#include "host/process.h"
#include "runner/launch_failure.h"
#include "runner/pending_notice.h"
#include "runner/sample_book.h"

namespace iconbook {

namespace {

// Beside a menu file of the user's: the current sample menu, for the lines to copy from. Its
// being there, unchanged, is also the mark that the user was told.
constexpr const char* kNewMenuFile = "jot.new";
constexpr const char* kOldMenuFile = "jot.bak";

std::string Joined(const std::string& directory, const std::string& name) {
  return directory + "/" + name;
}

// The desk's own spelling of a name, found in any case; nullopt when it has none.
std::optional<std::string> NameInDesk(const std::vector<HostEntry>& entries,
                                      const std::string& name) {
  for (const HostEntry& entry : entries)
    if (SameNameIgnoringCase(entry.name, name)) return entry.name;
  return std::nullopt;
}

void Fill(const std::string& desk, const DeskSources& sources) {
  if (!IsDirectory(sources.sample_desk))
    Fatal("cannot find the sample desk in " + sources.sample_desk);
  // The book and the menus come last, so that a fill cut short (a full disk, a kill) is tried
  // again next time; the book is written with the user's places in it, whole or not at all.
  const auto settle = [&desk](const std::string& name, std::string bytes) {
    return name == kBookFile ? SettledSampleBook(bytes, desk) : bytes;
  };
  const CopyFailure failure =
      CopyMissingFiles(sources.sample_desk, desk, {kMenuFile, kBookFile}, settle);
  if (!failure.reason.empty())
    Fatal((failure.writing ? "cannot write the sample desk into " + desk
                           : "cannot read the sample desk's " + failure.file) +
          ": " + failure.reason);
}

// The lines of a menu file that name its items: every line after a menu's title and count.
std::vector<std::string> MenuItems(const std::string& menu) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < menu.size();) {
    std::size_t end = menu.find('\n', start);
    if (end == std::string::npos) end = menu.size();
    lines.push_back(Trim(menu.substr(start, end - start)));
    start = end + 1;
  }
  std::vector<std::string> items;
  std::size_t i = 1;  // past the number of menus
  while (i + 1 < lines.size()) {
    const int count = std::atoi(lines[i + 1].c_str());
    for (int j = 0; j < count && i + 2 + static_cast<std::size_t>(j) < lines.size(); ++j)
      items.push_back(lines[i + 2 + static_cast<std::size_t>(j)]);
    i += 2 + static_cast<std::size_t>(std::max(count, 0));
  }
  return items;
}

// An earlier sample menu is replaced by the current one, the old kept beside it; a menu of the
// user's own is never changed.
void BringMenusUpToDate(const DeskDirectory& desk, const std::vector<HostEntry>& entries,
                        const DeskSources& sources) {
  const std::optional<std::string> menu_name = NameInDesk(entries, kMenuFile);
  if (!menu_name) return;
  const std::string menu_path = desk.File(*menu_name);
  const std::optional<std::string> menu = ReadHostFile(menu_path);
  const std::optional<std::string> current = ReadHostFile(Joined(sources.sample_desk, kMenuFile));
  if (!menu || !current || *menu == *current) return;
  bool earlier = false;
  for (const HostEntry& entry :
       ListHostDirectory(sources.earlier_menus).value_or(std::vector<HostEntry>{}))
    if (ReadHostFile(Joined(sources.earlier_menus, entry.name)) == menu) earlier = true;
  if (earlier) {
    if (!WriteWholeFile(desk.File(kOldMenuFile), *menu) || !WriteWholeFile(menu_path, *current))
      Fatal("cannot write the new menus into " + desk.path() + ": " + SystemReason(errno));
    return;
  }
  std::vector<std::string> lacking;
  const std::vector<std::string> own = MenuItems(*menu);
  for (const std::string& item : MenuItems(*current))
    if (std::find(own.begin(), own.end(), item) == own.end()) lacking.push_back(item);
  if (lacking.empty()) return;
  const std::string told = desk.File(kNewMenuFile);
  if (ReadHostFile(told) == current) return;
  // Told once: the current menu beside the user's is the mark, until a later version's.
  if (!WriteWholeFile(told, *current)) return;
  std::string names;
  for (const std::string& item : lacking) names += (names.empty() ? "" : ", ") + item;
  const std::string before = "Your menus lack " + std::to_string(lacking.size()) + " commands: ";
  AddPendingNotice(desk, before + ShownName(names, kMessageMax - before.size()));
  AddPendingNotice(desk, "To add them, copy their lines from jot.new into jot.mnu.");
}

}  // namespace

void PrepareDesk(const DeskDirectory& desk_directory, const DeskSources& sources) {
  const std::string& desk = desk_directory.path();
  const auto entries = ListHostDirectory(desk);
  if (!entries) Fatal("cannot list the desk directory " + desk + ": " + SystemReason(errno));
  if (NameInDesk(*entries, kBookFile) || NameInDesk(*entries, kMenuFile))
    return BringMenusUpToDate(desk_directory, *entries, sources);
  // What a fill cut short left (the sample's own files) still counts as a new desk, to be
  // filled the rest of the way.
  const auto sample = ListHostDirectory(sources.sample_desk).value_or(std::vector<HostEntry>{});
  const bool fresh =
      std::all_of(entries->begin(), entries->end(), [&sample](const HostEntry& entry) {
        return entry.name[0] == '.' || NameInDesk(sample, entry.name).has_value();
      });
  if (!fresh)
    Fatal(desk + " is not a desk and not empty: start iconbook on a new or empty directory");
  Fill(desk, sources);
}

}  // namespace iconbook
