/*
 * Reads the menus' texts into the desk and draws the top row and the page's icons from it.
 * ReadMenuFile has to run before DrawDesk, which lays out the bar from those texts and records
 * where the bar and flip buttons end; the page title and FirstTitleColumn depend on these records.
 * Icons are drawn separately, after DrawDesk has cleared the screen, and IconAt searches them in
 * the opposite order to the drawing.
 */
#include "desk/desk_drawing.h"

#include <algorithm>
#include <string>

#include "base/fatal.h"
#include "base/text_decoding.h"
#include "console/console.h"
#include "desk/desk.h"
#include "desk/pull_down.h"
#include "input/pointer.h"
#include "machine/channels.h"
#include "pictures/picture.h"
#include "video/broken_mark.h"
#include "video/image_layout.h"
#include "video/screen.h"
#include "video/text_cells.h"

namespace iconbook {

namespace {

// A menu file that ends early is reported at its end, naming what should have come.
void ExpectMore(Desk& desk, int channel, const std::string& what) {
  if (AtEnd(desk.console.machine, channel))
    Fatal(ChannelFileName(desk.console.machine, channel) + " line " +
          std::to_string(ChannelLine(desk.console.machine, channel)) + ": expected " + what +
          ", found the end of the file");
}

}  // namespace

int FirstTitleColumn(const Desk& desk) {
  const int last_x = std::max<int>(desk.MenuBarEnd, desk.FlipRightX + desk.FlipWidth);
  // Column c starts at x 8 * (c - 1), so this column starts 1 to 8 pixels right of last_x: 260
  // gives 260 / 8 + 2 = 34, which starts at x 264.
  return std::clamp(last_x / 8 + 2, 1, kTextColumns);
}

namespace {

// Centred on column 60, moved left to end by column 80, never left of the flip buttons: a
// title longer than that room is cut, its last cell the cut mark. Drawn over the menu bar, it
// hid the menus' names.
void PrintPageTitle(Desk& desk) {
  const int first = FirstTitleColumn(desk);
  const std::u32string shown =
      CutToCells(DecodeText(desk.page.PageTitle), kTextColumns - first + 1);
  // Measured after the cut, so the start below never falls left of first. With first 34 the room
  // is 47 cells: 10 cells start at 60 - 5 = 55, while 47 start at 81 - 47 = 34 and end at column
  // 80.
  const int length = TextCells(shown);
  SetTextCursor(desk.console.screen, 1,
                std::max(first, std::min(60 - length / 2, kTextColumns + 1 - length)));
  PrintCharacters(desk.console.screen, shown, true);
}

}  // namespace

// MenuCount must be set and the tables sized beforehand, with entry 0 left unused; nothing is
// resized here.
void ReadMenuFile(Desk& desk, int channel) {
  for (int m = 1; m <= desk.MenuCount; ++m) {
    auto& texts = desk.MenuText[static_cast<std::size_t>(m)];
    ExpectMore(desk, channel, "the title of menu " + std::to_string(m));
    texts[0] = ReadField(desk.console.machine, channel);
    ExpectMore(desk, channel, "the number of items of menu '" + texts[0] + "'");
    // Taken before the read, which may move the channel to a later line than the one to report.
    const int line = ChannelLine(desk.console.machine, channel);
    const std::int16_t count = ReadInteger(desk.console.machine, channel);
    // Checked before the count is stored or used, as it bounds the index into texts below.
    if (count < 0 || count > kMenuItemsMax)
      Fatal(ChannelFileName(desk.console.machine, channel) + " line " + std::to_string(line) +
            ": menu '" + texts[0] + "' has " + std::to_string(count) +
            " items; a menu holds 0 to 6");
    desk.MenuItemCount[static_cast<std::size_t>(m)] = count;
    const int widest = WidestPullDownItem(count);
    for (int j = 1; j <= count; ++j) {
      ExpectMore(desk, channel, "item " + std::to_string(j) + " of menu '" + texts[0] + "'");
      const int item_line = ChannelLine(desk.console.machine, channel);
      std::string& item = texts[static_cast<std::size_t>(j)];
      item = ReadField(desk.console.machine, channel);
      // Found now rather than when the menu first opens, which would end the run there.
      if (TextCells(item) > widest)
        Fatal(ChannelFileName(desk.console.machine, channel) + " line " +
              std::to_string(item_line) + ": item '" + item + "' of menu '" + texts[0] +
              "' is too wide for its pull-down; its items hold at most " + std::to_string(widest) +
              " characters");
    }
  }
}

void DrawDesk(Desk& desk) {
  TogglePointer(desk.console.input);
  ClearScreen(desk.console.screen);
  // Outdates the focus frame, find line and other marks that remember the desk they were drawn on.
  ++desk.desk_generation;
  auto& column = desk.MenuColumn;
  column[0] = 1;
  for (int m = 1; m <= desk.MenuCount; ++m) {
    const auto i = static_cast<std::size_t>(m);
    const std::string& title = desk.MenuText[i][0];
    // column[m - 1] is where menu m begins. With a first title of 4 cells, column[1] is 1 + 4 + 4
    // = 9, the title starts at column 4 and its dividing line stands at x 72.
    column[i] = static_cast<std::int16_t>(column[i - 1] + TextCells(title) + 4);
    SetTextCursor(desk.console.screen, 1, column[i - 1] + 3);
    PrintText(desk.console.screen, title, true);
    DrawLine(desk.console.screen, 8 * column[i], 0, 8 * column[i], 16);
  }
  LoadPicture("flipl.pic", desk.console.PictureBuffer);
  PutImage(desk.console.screen, 223, 0, desk.console.PictureBuffer, PutMode::Pset);
  // The size must be read before flipr.pic replaces flipl.pic in the shared buffer. The right
  // button then starts 5 pixels after the left one, at 223 + FlipWidth + 5.
  desk.FlipWidth = static_cast<std::int16_t>(desk.console.PictureBuffer.width());
  desk.FlipHeight = static_cast<std::int16_t>(desk.console.PictureBuffer.height());
  LoadPicture("flipr.pic", desk.console.PictureBuffer);
  desk.FlipRightX = static_cast<std::int16_t>(desk.FlipWidth + 228);
  PutImage(desk.console.screen, desk.FlipRightX, 0, desk.console.PictureBuffer, PutMode::Pset);
  desk.MenuBarEnd = static_cast<std::int16_t>(8 * column[static_cast<std::size_t>(desk.MenuCount)]);
  // Needs MenuBarEnd, FlipRightX and FlipWidth from this drawing, or the title would be placed by
  // the previous one.
  PrintPageTitle(desk);
  DrawLine(desk.console.screen, 0, 16, 640, 16);
  DrawLine(desk.console.screen, 0, 14, desk.MenuBarEnd, 14);
  desk.console.backend.SetCaption(desk.page.PageTitle);
  TogglePointer(desk.console.input);
}

void LoadIconPictureShown(Desk& desk, int i) {
  const auto n = static_cast<std::size_t>(i);
  LoadIconPicture(desk.page.IconPicture[n], desk.console.IconImageBuffer);
  // IconBroken may be shorter than the icon list; an icon without an entry counts as unbroken.
  if (n < desk.page.IconBroken.size() && desk.page.IconBroken[n] != 0)
    MarkAsBroken(desk.console.IconImageBuffer);
}

void DrawIcons(Desk& desk) {
  for (int i = desk.page.IconCount; i >= 1; --i) {
    const auto n = static_cast<std::size_t>(i);
    LoadIconPictureShown(desk, i);
    PutImage(desk.console.screen, desk.page.IconRect[n].x, desk.page.IconRect[n].y,
             desk.console.IconImageBuffer, PutMode::Pset);
  }
}

void SetDeskPalette(Desk& desk) {
  const auto palette = DeskPalette();
  SetPaletteEntry(desk.console.screen, 0, palette[0]);
  SetPaletteEntry(desk.console.screen, 15, palette[15]);
}

int IconAt(const Desk& desk, int x, int y) {
  // Counts up where DrawIcons counts down, so where icons 2 and 5 overlap, the one seen on top, 2,
  // is found.
  for (int i = 1; i <= desk.page.IconCount; ++i)
    if (desk.page.IconRect[static_cast<std::size_t>(i)].area().Contains(x, y)) return i;
  return 0;
}

int IconUnderPointer(Desk& desk) {
  return IconAt(desk, PointerX(desk.console.input), PointerY(desk.console.input));
}

}  // namespace iconbook
