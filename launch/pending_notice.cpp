/*
 * Keeps notices in a desk file, one a line, until they are shown. Adding appends, so several wait
 * in order; showing reads them all before it deletes the file.
 */
#include "launch/pending_notice.h"

#include <fstream>
#include <vector>

#include "base/text.h"
#include "book/book_file.h"
#include "dialogs/questions.h"
#include "platform/channels.h"

namespace iconbook {

bool AddPendingNotice(const std::string& desk_directory, const std::string& notice) {
  std::string line = notice;
  // A line break inside a notice would split it when read back. The cast keeps bytes from 0x80 up,
  // as in UTF-8, from counting as negative.
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  std::ofstream out(desk_directory + "/" + kPendingNoticeFile, std::ios::binary | std::ios::app);
  out << line << "\r\n";
  // Flushed here so that the returned state covers the write itself.
  out.flush();
  return static_cast<bool>(out);
}

void ShowPendingNotices() {
  if (!FileExists(kPendingNoticeFile)) return;
  std::vector<std::string> notices;
  const int channel = FreeChannel();
  OpenChannel(kPendingNoticeFile, channel, ChannelMode::Input);
  while (!AtEnd(channel)) {
    const std::string line = Trim(ReadLine(channel));
    if (!line.empty()) notices.push_back(line);
  }
  CloseChannel(channel);
  // Gone before it is shown: a launcher that ends meanwhile does not show it again.
  DeleteFile(kPendingNoticeFile);
  for (const std::string& notice : notices) ShowNotice(notice);
}

}  // namespace iconbook
