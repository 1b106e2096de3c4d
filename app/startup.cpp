#include "app/startup.h"

#include "base/fatal.h"
#include "base/state.h"
#include "book/book_file.h"
#include "commands/book_saving.h"
#include "desk/desk_drawing.h"
#include "platform/channels.h"
#include "platform/commands.h"
#include "platform/image_layout.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace iconbook {

namespace {

// Reads a file on channel 1; a report on the way out leaves the channel free, so that the
// channel table holds nothing of a failed start.
template <typename Read>
void ReadOnChannelOne(const std::string& file_name, Read read) {
  OpenChannel(file_name, 1, ChannelMode::Input);
  try {
    read();
  } catch (...) {
    CloseChannel(1);
    throw;
  }
  CloseChannel(1);
}

void ReadMenus() {
  ReadOnChannelOne("jot.mnu", [] {
    const int line = ChannelLine(1);
    state.MenuCount = ReadInteger(1);
    if (state.MenuCount < 0)
      Fatal("jot.mnu line " + std::to_string(line) + ": expected the number of menus, found " +
            std::to_string(state.MenuCount));
    const auto size = static_cast<std::size_t>(state.MenuCount) + 1;
    state.MenuText.assign(size, std::vector<std::string>(kMenuItemsMax + 1));
    state.MenuColumn.assign(size, 0);
    state.MenuItemCount.assign(size, 0);
    ReadMenuFile(1);
  });
}

// cpg.~~ is only the launcher's note of where it was: when it is empty, holds no number or
// cannot be read, the book opens at page 1 and shutdown writes a good one.
void ReadCurrentPage() {
  if (!FileExists("cpg.~~")) {
    state.CurrentPage = 1;
    RunCommand(CommandForm::Echo, "1", "cpg.~~");
    return;
  }
  state.CurrentPage = 1;
  if (!IsReadable("cpg.~~")) return;
  ReadOnChannelOne("cpg.~~", [] {
    if (AtEnd(1)) return;
    const int line = ChannelLine(1);
    const std::string field = ReadField(1);
    try {
      state.CurrentPage = ParseInteger(field, "cpg.~~", line);
    } catch (const FatalError&) {
    }
  });
}

}  // namespace

void StartUp() {
  state.IconCount = 0;
  ResizeIconTable(0);
  ReadMenus();
  ReadCurrentPage();
  // One reading of the book (made or completed first when it has no page) serves the count
  // and the page load.
  const Book book = LocatePageInBook();
  CountPages(book);
  // A page number from a hand edit, a removed page or a new book is put in range.
  if (state.CurrentPage < 1 || state.CurrentPage > state.PageCount) {
    state.CurrentPage = state.CurrentPage < 1 ? 1 : state.PageCount;
    LocatePage(book);
  }
  LoadPageIcons(book);
  SetGraphicsMode();
  ClearScreen();
  SetDeskPalette();
  ResetPointer();
  TogglePointer();
  MovePointer(0, 0);
  DrawDesk();
  DrawIcons();
}

void Shutdown() {
  Saved(SavePage());
  // Written to the launcher's own scratch file and renamed over, so that an end at any moment
  // never leaves an empty cpg.~~, and no file of the user's is taken for a scratch file.
  const int channel = FreeChannel();
  OpenChannel("junk", channel, ChannelMode::Output);
  WriteInteger(channel, state.CurrentPage);
  CloseChannelDurably(channel);
  // The launcher's own file, so renamed over whatever its permissions (the directory syncs).
  RunCommand(CommandForm::Rename, "junk", "", "cpg.~~");
  CloseAllChannels();
}

}  // namespace iconbook
