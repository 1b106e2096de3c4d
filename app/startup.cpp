#include "app/startup.h"

#include "base/fatal.h"
#include "book/book_file.h"
#include "commands/book_saving.h"
#include "desk/desk_drawing.h"
#include "desk/desk_session.h"
#include "host/host_files.h"
#include "input/pointer.h"
#include "machine/channels.h"
#include "machine/commands.h"
#include "machine/dos_path.h"
#include "machine/field_scan.h"
#include "runner/icon_check.h"
#include "video/image_layout.h"
#include "video/screen.h"

namespace iconbook {

namespace {

// Reads a file on channel 1; a report on the way out leaves the channel free, so that the
// channel table holds nothing of a failed start.
template <typename Read>
void ReadOnChannelOne(DeskSession& s, const std::string& file_name, Read read) {
  OpenChannel(s.machine, file_name, 1, ChannelMode::Input);
  try {
    read();
  } catch (...) {
    CloseChannel(s.machine, 1);
    throw;
  }
  CloseChannel(s.machine, 1);
}

void ReadMenus(DeskSession& s) {
  ReadOnChannelOne(s, "jot.mnu", [&s] {
    SkipByteOrderMark(s.machine, 1);
    const int line = ChannelLine(s.machine, 1);
    s.MenuCount = ReadInteger(s.machine, 1);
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
void ReadCurrentPage(DeskSession& s) {
  if (!FileExists(s, "cpg.~~")) {
    s.CurrentPage = 1;
    RunCommand(s.machine, CommandForm::Echo, "1", "cpg.~~");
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
  // Only the page shown is looked at: a few looks an icon, within the first frame.
  FindBrokenIcons(s);
  SetGraphicsMode(s.screen, s.backend);
  ClearScreen(s.screen);
  SetDeskPalette(s);
  ResetPointer(s.input);
  TogglePointer(s.input);
  MovePointer(s.input, 0, 0);
  DrawDesk(s);
  DrawIcons(s);
}

void Shutdown(DeskSession& s) {
  Saved(s, [&] { return SavePage(s); });
  // Written to the launcher's own scratch file and renamed over, so that an end at any moment
  // never leaves an empty cpg.~~, and no file of the user's is taken for a scratch file.
  const int channel = FreeChannel(s.machine);
  try {
    OpenChannel(s.machine, "junk", channel, ChannelMode::Output);
    WriteInteger(s.machine, channel, s.CurrentPage);
    CloseChannelDurably(s.machine, channel);
    // The launcher's own file, so renamed over whatever its permissions (the directory syncs).
    RunCommand(s.machine, CommandForm::Rename, "junk", "", "cpg.~~");
  } catch (const FatalError& error) {
    // On a full disk only the note of the page shown is lost: the next start opens the page
    // it last noted.
    if (!IsDiskFull(error)) throw;
    DeleteFile(s.machine, "junk");
  }
  CloseAllChannels(s.machine);
}

}  // namespace iconbook
