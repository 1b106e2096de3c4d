#include "runner/pending_notice.h"

#include <fstream>
#include <vector>

#include "base/text.h"

namespace iconbook {

bool AddPendingNotice(const std::string& desk_directory, const std::string& notice) {
  std::string line = notice;
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  std::ofstream out(desk_directory + "/" + kPendingNoticeFile, std::ios::binary | std::ios::app);
  out << line << "\r\n";
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace iconbook
