#include "app/startup.h"

#include "base/fatal.h"
#include "book/book_file.h"
#include "commands/book_saving.h"
#include "desk/desk_drawing.h"
#include "desk/desk_session.h"
#include "host/host_files.h"
#include "platform/channels.h"
#include "platform/commands.h"
#include "platform/dos_path.h"
#include "platform/field_scan.h"
#include "platform/image_layout.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace iconbook {

namespace {

// Reads a file on channel 1; a report on the way out leaves the channel free, so that the
// channel table holds nothing of a failed start.
template <typename Read>
void ReadOnChannelOne(PlatformSession& s, const std::string& file_name, Read read) {
  OpenChannel(s, file_name, 1, ChannelMode::Input);
  try {
    read();
  } catch (...) {
    CloseChannel(s, 1);
    throw;
  }
  CloseChannel(s, 1);
}

void ReadMenus(PlatformSession& s) {
  ReadOnChannelOne(s, "jot.mnu", [&s] {
    SkipByteOrderMark(s, 1);
    const int line = ChannelLine(s, 1);
    s.MenuCount = ReadInteger(s, 1);
    if (s.MenuCount < 0)
      Fatal("jot.mnu line " + std::to_string(line) + ": expected the number of menus, found " +
            std::to_string(s.MenuCount));
    const auto size = static_cast<std::size_t>(s.MenuCount) + 1;
    s.MenuText.assign(size, std::vector<std::string>(kMenuItemsMax + 1));
    s.MenuColumn.assign(size, 0);
    s.MenuItemCount.assign(size, 0);
    ReadMenuFile(s, 1);
  });
}

}  // namespace

// cpg.~~ is only the launcher's note of where it was: when it is empty, holds no number or
// cannot be read, the book opens at page 1 and shutdown writes a good one.
void ReadCurrentPage(PlatformSession& s) {
  if (!FileExists(s, "cpg.~~")) {
    s.CurrentPage = 1;
    RunCommand(s, CommandForm::Echo, "1", "cpg.~~");
    return;
  }
  s.CurrentPage = 1;
  if (!IsReadable("cpg.~~")) return;
  // Read as the launcher's own file only: a link, a pipe or another user's file is no note.
  const OwnFile note = ReadOwnFile(HostPath("cpg.~~").value_or("cpg.~~"), 4096);
  if (!note.bytes) {
    if (note.why == "it is not a regular file") Fatal("cannot open 'cpg.~~': not a regular file");
    return;
  }
  if (note.bytes->empty()) return;
  std::size_t pos = 0;
  int line = 1;
  const std::string field(ScanField(*note.bytes, pos, line).text);
  try {
    s.CurrentPage = ParseInteger(field, "cpg.~~", 1);
  } catch (const FatalError&) {
  }
}

void StartUp(DeskSession& s) {
  s.IconCount = 0;
  ResizeIconTable(s, 0);
  ReadMenus(s);
  ReadCurrentPage(s);
  // One reading of the book (made or completed first when it has no page) serves the count
  // and the page load.
  LocatePage(s);
  CountPages(s);
  // A page number from a hand edit, a removed page or a new book is put in range.
  if (s.CurrentPage < 1 || s.CurrentPage > s.PageCount) {
    s.CurrentPage = s.CurrentPage < 1 ? 1 : s.PageCount;
    LocatePage(s);
  }
  LoadPageIcons(s);
  SetGraphicsMode(s);
  ClearScreen(s);
  SetDeskPalette(s);
  ResetPointer(s);
  TogglePointer(s);
  MovePointer(s, 0, 0);
  DrawDesk(s);
  DrawIcons(s);
}

void Shutdown(DeskSession& s) {
  Saved(s, [&] { return SavePage(s); });
  // Written to the launcher's own scratch file and renamed over, so that an end at any moment
  // never leaves an empty cpg.~~, and no file of the user's is taken for a scratch file.
  const int channel = FreeChannel(s);
  try {
    OpenChannel(s, "junk", channel, ChannelMode::Output);
    WriteInteger(s, channel, s.CurrentPage);
    CloseChannelDurably(s, channel);
    // The launcher's own file, so renamed over whatever its permissions (the directory syncs).
    RunCommand(s, CommandForm::Rename, "junk", "", "cpg.~~");
  } catch (const FatalError& error) {
    // On a full disk only the note of the page shown is lost: the next start opens the page
    // it last noted.
    if (!IsDiskFull(error)) throw;
    DeleteFile(s, "junk");
  }
  CloseAllChannels(s);
}

}  // namespace iconbook
