#pragma once
// The desk of one start: the page shown, which the desk alone sets (desk/page_shown.h), the
// menus read from jot.mnu, the desk's geometry as it was last drawn, and what the desk keeps
// from one poll to the next: how many desks were drawn, the keyboard's focus frame, the find
// line's hidden title, the top row's note and the icon the pointer rests on, the pull-down
// drawn and the drag's save buffers. A start owns one in its Session; the desk's operations
// take it, and reach the screen, the input and the channels through its console.

#include <cstdint>
#include <string>
#include <vector>

#include "base/image_buffer.h"
#include "base/page.h"
#include "base/rectangle.h"
#include "video/screen.h"

namespace iconbook {

struct Console;

inline constexpr int kMenuItemsMax = 6;

struct Desk {
  explicit Desk(Console& its_console) : console(its_console) {}
  Desk(const Desk&) = delete;
  Desk& operator=(const Desk&) = delete;

  Console& console;

  Page page;

  // The menu table: MenuText[m][0] is the title of menu m, MenuText[m][1..6] its items; index
  // 0 holds no menu.
  std::int16_t MenuCount = 0;
  std::vector<std::vector<std::string>> MenuText;
  std::vector<std::int16_t> MenuColumn;
  std::vector<std::int16_t> MenuItemCount;

  std::int16_t OpenMenu = 0;

  // Set whenever the desk is drawn.
  std::int16_t MenuBarEnd = 0;
  std::int16_t FlipWidth = 0;
  std::int16_t FlipHeight = 0;
  std::int16_t FlipRightX = 0;

  ImageBuffer DragSaveBuffer{"DragSaveBuffer", kSmallBufferWords};

  // The last pull-down drawn: its rectangle and its menu, kept after it closes.
  Rectangle PullDownRect{0, 0, 0, 0};
  std::int16_t DrawnMenu = 0;

  // The pointer position at the last move of any drag; survives from one drag to the next.
  struct Point {
    std::int16_t x = 0, y = 0;
  } LastDragPoint;

  // Counts the DrawDesk calls: whatever was drawn over the desk before the count changed is
  // gone from the screen, so the keyboard's marks (focus frame, find line, highlight) check it.
  int desk_generation = 0;

  // The icon the keyboard's focus is on (0 for none), the desk it was framed on, and the pixels
  // under its frame as they were before it was drawn.
  struct Focus {
    int icon = 0;
    int generation = -1;
    struct SavedPixel {
      int x, y;
      std::uint8_t attribute;
    };
    std::vector<SavedPixel> under;
  } focus;

  // The top row's cells right of the flip buttons, as they were under a line shown in place of
  // the title, and the desk they were kept on (-1 for none): one for the find line, one for a
  // note (desk/top_row_note.h).
  struct TopRowCells {
    ImageBuffer title_cells{"the page title's cells", ImageBytes(kScreenWidth, 16) / 2 + 1};
    int saved_generation = -1;
    bool shown = false;
  };
  TopRowCells find_line;
  TopRowCells top_row_note;

  // The icon the pointer rests on (desk/hover_title.h): which, on which desk, since when
  // (seconds), and whether its note was shown or taken away already.
  struct Hover {
    int icon = 0;
    int generation = -1;
    double since = 0;
    bool shown = false;
    bool spent = false;
  } hover;

  // The desk the pull-down was drawn on (-1 when closed) and its item marked by the keyboard.
  struct PullDown {
    int drawn_on_desk = -1;
    int highlighted = 0;
  } pull_down;

  // A kiosk (app/kiosk.h): it offers launching, turning pages, type to find and the help, and
  // nothing that changes the desk.
  bool kiosk = false;

  // Whether a menu item that names no command was told already: once a start is enough.
  bool unknown_item_told = false;

  // The icon to frame once the page is drawn again (0 for none): "Check the Book..." turns to a
  // broken icon's page and shows which it is.
  int frame_on_reload = 0;
  // What to say on the top row once the page is drawn again ("" for nothing): Undo and Redo
  // say what they did there, over the desk that shows it.
  std::string note_on_reload;
};

}  // namespace iconbook
