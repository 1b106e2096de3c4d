#pragma once
// A drag that may carry its icon to another page: held on a flip button or at the desk's edge,
// the icon turns the page (the page left is saved as it was before the drag) and is carried on
// over the page turned to, as often as the user turns; let go on another page, it is moved
// there in one write of the book (commands/icon_moves.h); let go on its own page, it is a drag
// like any other, saved with the page.

#include "commands/next.h"
#include "desk/drag.h"

namespace iconbook {

struct Session;

// The drag of the icon under the pointer, or of the one `from` names where it was pressed (the
// desk's press, a finger's before it moved), with the button down.
Next DragAcrossPages(Session& s, DragFrom from = {});

}  // namespace iconbook
