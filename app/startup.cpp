#include "app/startup.h"

#include "app/kiosk.h"
#include "app/session.h"
#include "app/shown_page.h"
#include "base/desk_files.h"
#include "base/fatal.h"
#include "book/book_file.h"
#include "commands/book_saving.h"
#include "desk/desk.h"
#include "desk/desk_drawing.h"
#include "desk/page_shown.h"
#include "dialogs/questions.h"
#include "host/host_files.h"
#include "input/pointer.h"
#include "machine/channels.h"
#include "machine/commands.h"
#include "machine/dos_path.h"
#include "machine/field_scan.h"
#include "runner/desk_settings.h"
#include "runner/icon_check.h"
#include "runner/launch_failure.h"
#include "video/image_layout.h"
#include "video/screen.h"

namespace iconbook {

namespace {

// Reads a file on channel 1; a report on the way out leaves the channel free, so that the
// channel table holds nothing of a failed start.
template <typename Read>
void ReadOnChannelOne(Session& s, const std::string& file_name, Read read) {
  OpenChannel(s.console.machine, file_name, 1, ChannelMode::Input);
  try {
    read();
  } catch (...) {
    CloseChannel(s.console.machine, 1);
    throw;
  }
  CloseChannel(s.console.machine, 1);
}

void ReadMenus(Session& s) {
  ReadOnChannelOne(s, kMenuFile, [&s] {
    SkipByteOrderMark(s.console.machine, 1);
    const int line = ChannelLine(s.console.machine, 1);
    s.desk.MenuCount = ReadInteger(s.console.machine, 1);
    if (s.desk.MenuCount < 0)
      Fatal("jot.mnu line " + std::to_string(line) + ": expected the number of menus, found " +
            std::to_string(s.desk.MenuCount));
    const auto size = static_cast<std::size_t>(s.desk.MenuCount) + 1;
    s.desk.MenuText.assign(size, std::vector<std::string>(kMenuItemsMax + 1));
    s.desk.MenuColumn.assign(size, 0);
    s.desk.MenuItemCount.assign(size, 0);
    ReadMenuFile(s.desk, 1);
  });
}

}  // namespace

// cpg.~~ is only the launcher's note of where it was: when it is empty, holds no number or
// cannot be read, the book opens at page 1 and shutdown writes a good one.
void ReadCurrentPage(Session& s) {
  if (!FileExists(s.console.machine, kCurrentPageFile)) {
    TurnTo(s.desk, 1);
    RunCommand(s.console.machine, CommandForm::Echo, "1", kCurrentPageFile);
    return;
  }
  TurnTo(s.desk, 1);
  if (!IsReadable(kCurrentPageFile)) return;
  // Read as the launcher's own file only: a link, a pipe or another user's file is no note.
  const OwnFile note = ReadOwnFile(HostPath(kCurrentPageFile).value_or(kCurrentPageFile), 4096);
  if (!note.bytes) {
    if (note.why == "it is not a regular file") Fatal("cannot open 'cpg.~~': not a regular file");
    return;
  }
  if (note.bytes->empty()) return;
  std::size_t pos = 0;
  int line = 1;
  const std::string field(ScanField(*note.bytes, pos, line).text);
  try {
    TurnTo(s.desk, ParseInteger(field, kCurrentPageFile, 1));
  } catch (const FatalError&) {
  }
}

void StartUp(Session& s) {
  const DeskSettings settings = ReadDeskSettings();
  s.desk.kiosk = s.desk.kiosk || KioskVariableSet() || settings.kiosk;
  ReadMenus(s);
  if (s.desk.kiosk) KeepKioskMenus(s.desk);
  ReadCurrentPage(s);
  // One reading of the book (made or completed first when it has no page) serves the count
  // and the page load.
  LocatePage(s);
  CountPages(s);
  // A page number from a hand edit, a removed page or a new book is put in range.
  if (s.desk.page.CurrentPage < 1 || s.desk.page.CurrentPage > s.desk.page.PageCount) {
    TurnTo(s.desk, s.desk.page.CurrentPage < 1 ? 1 : s.desk.page.PageCount);
    LocatePage(s);
  }
  LoadPageIcons(s);
  // Only the page shown is looked at: a few looks an icon, within the first frame.
  MarkBrokenIcons(s.desk, FindBrokenIcons(s.checked, s.desk.page));
  SetGraphicsMode(s.console.screen, s.console.backend);
  ClearScreen(s.console.screen);
  SetDeskPalette(s.desk);
  ResetPointer(s.console.input);
  TogglePointer(s.console.input);
  MovePointer(s.console.input, 0, 0);
  DrawDesk(s.desk);
  DrawIcons(s.desk);
  // The desk shows as soon as it is drawn: what the start does next (its notices, the sync
  // tool's copies of the book) comes over it.
  s.console.backend.ShowNow();
  for (const std::string& problem : settings.problems)
    ShowNotice(s.console, ShownName(problem, kMessageMax));
}

void Shutdown(Session& s) {
  Saved(s.parts, [&] { return SavePage(s.book, s.desk.page); });
  // Written to the launcher's own scratch file and renamed over, so that an end at any moment
  // never leaves an empty cpg.~~, and no file of the user's is taken for a scratch file.
  const int channel = FreeChannel(s.console.machine);
  try {
    OpenChannel(s.console.machine, kScratchFile, channel, ChannelMode::Output);
    WriteInteger(s.console.machine, channel, s.desk.page.CurrentPage);
    CloseChannelDurably(s.console.machine, channel);
    // The launcher's own file, so renamed over whatever its permissions (the directory syncs).
    RunCommand(s.console.machine, CommandForm::Rename, kScratchFile, "", kCurrentPageFile);
  } catch (const FatalError& error) {
    // On a full disk only the note of the page shown is lost: the next start opens the page
    // it last noted.
    if (!IsDiskFull(error)) throw;
    DeleteFile(s.console.machine, kScratchFile);
  }
  CloseAllChannels(s.console.machine);
}

}  // namespace iconbook
