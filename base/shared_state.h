#pragma once
// The launcher's shared state, under the names every part of the launcher knows it by. It is
// the base of each start's Session (app/session.h): a start of the launcher constructs its own,
// and nothing of it outlives the start.

#include <cstdint>
#include <string>
#include <vector>

#include "base/image_buffer.h"
#include "base/rectangle.h"

namespace iconbook {

// An icon's place as the book stores it: its top-left corner and its picture's size.
struct IconRectangle {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t width = 0;
  std::int16_t height = 0;

  // The closed rectangle the icon occupies in hit and overlap tests: one pixel wider and
  // taller than its picture.
  Rectangle area() const { return {x, y, x + width, y + height}; }
};

inline constexpr int kMenuItemsMax = 6;

struct SharedState {
  std::int16_t CurrentPage = 0;
  std::int16_t PageCount = 0;
  std::string PageTitle;

  // Icons occupy 1..IconCount; element 0 holds no icon.
  std::int16_t IconCount = 0;
  std::vector<IconRectangle> IconRect = std::vector<IconRectangle>(1);
  std::vector<std::string> IconPicture = std::vector<std::string>(1);
  std::vector<std::string> IconProgram = std::vector<std::string>(1);
  std::vector<std::string> IconDirectory = std::vector<std::string>(1);
  // Fields a hand-edited icon holds past its directory, kept so that a save writes them back.
  std::vector<std::vector<std::string>> IconExtra = std::vector<std::vector<std::string>>(1);
  // Whether the icon would fail when started (its program, directory or picture is not
  // there): its picture is drawn with a mark. Found when its page is loaded.
  std::vector<char> IconBroken = std::vector<char>(1);

  // MenuText[m][0] is the title of menu m, MenuText[m][1..6] its items; index 0 holds no menu.
  std::int16_t MenuCount = 0;
  std::vector<std::vector<std::string>> MenuText;
  std::vector<std::int16_t> MenuColumn;
  std::vector<std::int16_t> MenuItemCount;

  std::int16_t OpenMenu = 0;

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

  // The drive and directory as "cd" reports it when a launch or the browser starts.
  std::string LauncherDirectory;
};

// Resizes IconTable to 0..count and clears every element.
void ResizeIconTable(SharedState& s, int count);

}  // namespace iconbook
