/*
 * Passes notices from one run to the next through a file in the desk, one line each.
 */
#include "runner/pending_notice.h"

#include <optional>

#include "base/text.h"
#include "host/host_files.h"

namespace iconbook {

bool AddPendingNotice(const DeskDirectory& desk, const std::string& notice) {
  // Replacing control characters keeps a line feed within the notice from splitting it in two when
  // it is read back.
  return AppendToFile(desk.File(kPendingNoticeFile), WithControlCharactersAs(notice, '?') + "\r\n");
}

std::vector<std::string> TakePendingNotices() {
  // Only the cycle's own file: never one behind a link, nor another user's.
  const OwnFile file = ReadOwnFile(kPendingNoticeFile, kLargestNoticeFile);
  if (file.missing) return {};
  // Removed before the bytes are looked at, so a refused file goes too.
  RemoveFile(kPendingNoticeFile);
  if (!file.bytes) return {};
  const std::optional<std::string>& text = file.bytes;
  std::vector<std::string> notices;
  for (std::size_t start = 0; start < text->size();) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    const std::string line = Trim(text->substr(start, end - start));
    if (!line.empty()) notices.push_back(line);
    start = end + 1;
  }
  return notices;
}

}  // namespace iconbook
