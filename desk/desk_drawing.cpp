#include "desk/desk_drawing.h"

#include <algorithm>
#include <string>

#include "base/fatal.h"
#include "base/state.h"
#include "desk/pull_down.h"
#include "platform/backend.h"
#include "platform/channels.h"
#include "platform/image_layout.h"
#include "platform/picture.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace iconbook {

namespace {

// A menu file that ends early is reported at its end, naming what should have come.
void ExpectMore(int channel, const std::string& what) {
  if (AtEnd(channel))
    Fatal(ChannelFileName(channel) + " line " + std::to_string(ChannelLine(channel)) +
          ": expected " + what + ", found the end of the file");
}

int desk_generation = 0;

}  // namespace

int FirstTitleColumn() {
  const int last_x = std::max<int>(state.MenuBarEnd, state.FlipRightX + state.FlipWidth);
  return std::clamp(last_x / 8 + 2, 1, kTextColumns);
}

namespace {

// The font's mark for a text cut short, as the lists show it.
constexpr char kCutMark = '\xAF';

// Centred on column 60, moved left to end by column 80, never left of the flip buttons: a
// title longer than that room is cut, its last cell the cut mark. Drawn over the menu bar, it
// hid the menus' names.
void PrintPageTitle() {
  const int first = FirstTitleColumn();
  const auto room = static_cast<std::size_t>(kTextColumns - first + 1);
  std::string shown = state.PageTitle;
  if (shown.size() > room) shown = shown.substr(0, room - 1) + kCutMark;
  const int length = static_cast<int>(shown.size());
  SetTextCursor(1, std::max(first, std::min(60 - length / 2, kTextColumns + 1 - length)));
  PrintText(shown, true);
}

}  // namespace

int DeskGeneration() {
  return desk_generation;
}

void ResetDeskGeneration() {
  desk_generation = 0;
}

void ReadMenuFile(int channel) {
  for (int m = 1; m <= state.MenuCount; ++m) {
    auto& texts = state.MenuText[static_cast<std::size_t>(m)];
    ExpectMore(channel, "the title of menu " + std::to_string(m));
    texts[0] = ReadField(channel);
    ExpectMore(channel, "the number of items of menu '" + texts[0] + "'");
    const int line = ChannelLine(channel);
    const std::int16_t count = ReadInteger(channel);
    if (count < 0 || count > kMenuItemsMax)
      Fatal(ChannelFileName(channel) + " line " + std::to_string(line) + ": menu '" + texts[0] +
            "' has " + std::to_string(count) + " items; a menu holds 0 to 6");
    state.MenuItemCount[static_cast<std::size_t>(m)] = count;
    const int widest = WidestPullDownItem(count);
    for (int j = 1; j <= count; ++j) {
      ExpectMore(channel, "item " + std::to_string(j) + " of menu '" + texts[0] + "'");
      const int item_line = ChannelLine(channel);
      std::string& item = texts[static_cast<std::size_t>(j)];
      item = ReadField(channel);
      // Found now rather than when the menu first opens, which would end the run there.
      if (static_cast<int>(item.size()) > widest)
        Fatal(ChannelFileName(channel) + " line " + std::to_string(item_line) + ": item '" + item +
              "' of menu '" + texts[0] +
              "' is too wide for its pull-down; its items hold at most " + std::to_string(widest) +
              " characters");
    }
  }
}

void DrawDesk() {
  TogglePointer();
  ClearScreen();
  ++desk_generation;
  auto& column = state.MenuColumn;
  column[0] = 1;
  for (int m = 1; m <= state.MenuCount; ++m) {
    const auto i = static_cast<std::size_t>(m);
    const std::string& title = state.MenuText[i][0];
    column[i] = static_cast<std::int16_t>(column[i - 1] + static_cast<int>(title.size()) + 4);
    SetTextCursor(1, column[i - 1] + 3);
    PrintText(title, true);
    DrawLine(8 * column[i], 0, 8 * column[i], 16);
  }
  LoadPicture("flipl.pic", state.PictureBuffer);
  PutImage(223, 0, state.PictureBuffer, PutMode::Pset);
  state.FlipWidth = static_cast<std::int16_t>(state.PictureBuffer.width());
  state.FlipHeight = static_cast<std::int16_t>(state.PictureBuffer.height());
  LoadPicture("flipr.pic", state.PictureBuffer);
  state.FlipRightX = static_cast<std::int16_t>(state.FlipWidth + 228);
  PutImage(state.FlipRightX, 0, state.PictureBuffer, PutMode::Pset);
  state.MenuBarEnd =
      static_cast<std::int16_t>(8 * column[static_cast<std::size_t>(state.MenuCount)]);
  PrintPageTitle();
  DrawLine(0, 16, 640, 16);
  DrawLine(0, 14, state.MenuBarEnd, 14);
  ActiveBackend().SetCaption(state.PageTitle);
  TogglePointer();
}

void DrawIcons() {
  for (int i = state.IconCount; i >= 1; --i) {
    const auto n = static_cast<std::size_t>(i);
    LoadIconPicture(state.IconPicture[n], state.IconImageBuffer);
    PutImage(state.IconRect[n].x, state.IconRect[n].y, state.IconImageBuffer, PutMode::Pset);
  }
}

void SetDeskPalette() {
  const auto palette = DeskPalette();
  SetPaletteEntry(0, palette[0]);
  SetPaletteEntry(15, palette[15]);
}

int IconUnderPointer() {
  const int x = PointerX();
  const int y = PointerY();
  for (int i = 1; i <= state.IconCount; ++i) {
    if (state.IconRect[static_cast<std::size_t>(i)].area().Contains(x, y)) return i;
  }
  return 0;
}

}  // namespace iconbook
