#include "app/drag_across_pages.h"

#include "app/main_loop.h"
#include "app/session.h"
#include "book/book_file.h"
#include "commands/book_saving.h"
#include "commands/icon_moves.h"
#include "desk/desk_drawing.h"
#include "desk/drag.h"
#include "desk/page_shown.h"

namespace iconbook {

namespace {

// The carried icon where the page turned to shows it still: its own page, read from the book.
int CarriedIconOnPage(const Session& s, const StoredIcon& carried) {
  for (int i = 1; i <= s.desk.page.IconCount; ++i)
    if (SameIcon(TableIcon(s.desk.page, i), carried)) return i;
  return 0;
}

}  // namespace

Next DragAcrossPages(Session& s, DragFrom from) {
  const int pressed = from.icon != 0 ? from.icon : IconUnderPointer(s.desk);
  const Page before = s.desk.page;
  DragResult drag = DragIcon(s.desk, true, from);
  if (drag.turn == 0) return Next::Stay;

  const StoredIcon carried = TableIcon(before, pressed);
  // The hand holds the icon: the page left keeps it where it was until it is let go.
  Saved(s.parts, [&] { return SavePage(s.book, before); });
  const int left = s.desk.page.CurrentPage;
  const std::string from_title = s.desk.page.PageTitle;
  for (;;) {
    TurnTo(s.desk, s.desk.page.CurrentPage + drag.turn);
    ReloadPage(s);
    if (const int own = CarriedIconOnPage(s, carried);
        s.desk.page.CurrentPage == left && own != 0) {
      // Back on its own page: in the hand, not at its place.
      TakeIconOff(s.desk, own);
      DrawDesk(s.desk);
      DrawIcons(s.desk);
    }
    PutIconOnTop(s.desk, before, pressed);
    drag = CarryIcon(s.desk, drag.grab_x, drag.grab_y);
    if (drag.turn == 0) break;
    TakeIconOff(s.desk, 1);
  }
  // Let go on its own page, it was dragged there: saved with the page, as every drag.
  if (s.desk.page.CurrentPage == left && s.desk.page.PageTitle == from_title) return Next::Stay;
  const IconRectangle place = s.desk.page.IconRect[1];
  TakeIconOff(s.desk, 1);
  return DropCarriedIcon(s.parts, carried, left, from_title, place.x, place.y);
}

}  // namespace iconbook
