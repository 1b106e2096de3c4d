#include "desk/desk_drawing.h"

#include <algorithm>
#include <string>

#include "base/fatal.h"
#include "base/text_decoding.h"
#include "desk/desk_session.h"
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
void ExpectMore(DeskSession& s, int channel, const std::string& what) {
  if (AtEnd(s.machine, channel))
    Fatal(ChannelFileName(s.machine, channel) + " line " +
          std::to_string(ChannelLine(s.machine, channel)) + ": expected " + what +
          ", found the end of the file");
}

}  // namespace

int FirstTitleColumn(const SharedState& s) {
  const int last_x = std::max<int>(s.MenuBarEnd, s.FlipRightX + s.FlipWidth);
  return std::clamp(last_x / 8 + 2, 1, kTextColumns);
}

namespace {

// Centred on column 60, moved left to end by column 80, never left of the flip buttons: a
// title longer than that room is cut, its last cell the cut mark. Drawn over the menu bar, it
// hid the menus' names.
void PrintPageTitle(DeskSession& s) {
  const int first = FirstTitleColumn(s);
  const std::u32string shown = CutToCells(DecodeText(s.PageTitle), kTextColumns - first + 1);
  const int length = TextCells(shown);
  SetTextCursor(s.screen, 1, std::max(first, std::min(60 - length / 2, kTextColumns + 1 - length)));
  PrintCharacters(s.screen, shown, true);
}

}  // namespace

void ReadMenuFile(DeskSession& s, int channel) {
  for (int m = 1; m <= s.MenuCount; ++m) {
    auto& texts = s.MenuText[static_cast<std::size_t>(m)];
    ExpectMore(s, channel, "the title of menu " + std::to_string(m));
    texts[0] = ReadField(s.machine, channel);
    ExpectMore(s, channel, "the number of items of menu '" + texts[0] + "'");
    const int line = ChannelLine(s.machine, channel);
    const std::int16_t count = ReadInteger(s.machine, channel);
    if (count < 0 || count > kMenuItemsMax)
      Fatal(ChannelFileName(s.machine, channel) + " line " + std::to_string(line) + ": menu '" +
            texts[0] + "' has " + std::to_string(count) + " items; a menu holds 0 to 6");
    s.MenuItemCount[static_cast<std::size_t>(m)] = count;
    const int widest = WidestPullDownItem(count);
    for (int j = 1; j <= count; ++j) {
      ExpectMore(s, channel, "item " + std::to_string(j) + " of menu '" + texts[0] + "'");
      const int item_line = ChannelLine(s.machine, channel);
      std::string& item = texts[static_cast<std::size_t>(j)];
      item = ReadField(s.machine, channel);
      // Found now rather than when the menu first opens, which would end the run there.
      if (TextCells(item) > widest)
        Fatal(ChannelFileName(s.machine, channel) + " line " + std::to_string(item_line) +
              ": item '" + item + "' of menu '" + texts[0] +
              "' is too wide for its pull-down; its items hold at most " + std::to_string(widest) +
              " characters");
    }
  }
}

void DrawDesk(DeskSession& s) {
  TogglePointer(s.input);
  ClearScreen(s.screen);
  ++s.desk_generation;
  auto& column = s.MenuColumn;
  column[0] = 1;
  for (int m = 1; m <= s.MenuCount; ++m) {
    const auto i = static_cast<std::size_t>(m);
    const std::string& title = s.MenuText[i][0];
    column[i] = static_cast<std::int16_t>(column[i - 1] + TextCells(title) + 4);
    SetTextCursor(s.screen, 1, column[i - 1] + 3);
    PrintText(s.screen, title, true);
    DrawLine(s.screen, 8 * column[i], 0, 8 * column[i], 16);
  }
  LoadPicture("flipl.pic", s.PictureBuffer);
  PutImage(s.screen, 223, 0, s.PictureBuffer, PutMode::Pset);
  s.FlipWidth = static_cast<std::int16_t>(s.PictureBuffer.width());
  s.FlipHeight = static_cast<std::int16_t>(s.PictureBuffer.height());
  LoadPicture("flipr.pic", s.PictureBuffer);
  s.FlipRightX = static_cast<std::int16_t>(s.FlipWidth + 228);
  PutImage(s.screen, s.FlipRightX, 0, s.PictureBuffer, PutMode::Pset);
  s.MenuBarEnd = static_cast<std::int16_t>(8 * column[static_cast<std::size_t>(s.MenuCount)]);
  PrintPageTitle(s);
  DrawLine(s.screen, 0, 16, 640, 16);
  DrawLine(s.screen, 0, 14, s.MenuBarEnd, 14);
  s.backend.SetCaption(s.PageTitle);
  TogglePointer(s.input);
}

void LoadIconPictureShown(DeskSession& s, int i) {
  const auto n = static_cast<std::size_t>(i);
  LoadIconPicture(s.IconPicture[n], s.IconImageBuffer);
  if (n < s.IconBroken.size() && s.IconBroken[n] != 0) MarkAsBroken(s.IconImageBuffer);
}

void DrawIcons(DeskSession& s) {
  for (int i = s.IconCount; i >= 1; --i) {
    const auto n = static_cast<std::size_t>(i);
    LoadIconPictureShown(s, i);
    PutImage(s.screen, s.IconRect[n].x, s.IconRect[n].y, s.IconImageBuffer, PutMode::Pset);
  }
}

void SetDeskPalette(DeskSession& s) {
  const auto palette = DeskPalette();
  SetPaletteEntry(s.screen, 0, palette[0]);
  SetPaletteEntry(s.screen, 15, palette[15]);
}

int IconAt(const SharedState& s, int x, int y) {
  for (int i = 1; i <= s.IconCount; ++i)
    if (s.IconRect[static_cast<std::size_t>(i)].area().Contains(x, y)) return i;
  return 0;
}

int IconUnderPointer(DeskSession& s) {
  return IconAt(s, PointerX(s.input), PointerY(s.input));
}

}  // namespace iconbook
