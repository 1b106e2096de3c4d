#include "commands/sample_pages.h"

#include "base/desk_files.h"
#include "book/kept_book.h"
#include "commands/command_parts.h"
#include "console/console.h"
#include "desk/desk.h"
#include "machine/channels.h"
#include "machine/commands.h"

namespace iconbook {

Written AddSamplePages(CommandParts& s, const std::string& sample_book, int& first) {
  first = CountPages(s.book) + 1;
  const ChangeNamed change(s.book, "Add the Sample Pages", first);
  // The book's own bytes stay as they are; the sample's pages follow on lines of their own.
  const Written written =
      RewriteBook(s.book, s.desk.page, [&s, &sample_book](const Book& book, const Page&, int out) {
        const std::string& bytes = *book.bytes;
        WriteText(s.console.machine, out, bytes);
        if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
          WriteText(s.console.machine, out, "\r\n");
        WriteText(s.console.machine, out, sample_book);
      });
  if (written.outcome != BookWrite::Saved) return written;
  // The next start opens the first of them: cpg.~~ written as a shutdown writes it, whole.
  const int channel = FreeChannel(s.console.machine);
  OpenChannel(s.console.machine, kScratchFile, channel, ChannelMode::Output);
  WriteInteger(s.console.machine, channel, static_cast<std::int16_t>(first));
  CloseChannelDurably(s.console.machine, channel);
  RunCommand(s.console.machine, CommandForm::Rename, kScratchFile, "", kCurrentPageFile);
  return written;
}

}  // namespace iconbook
