#pragma once
// Moving an icon of the page shown to another page of the book: by the menu ("Move an Icon to
// Page...": the icon, then the page, from lists), by the keys (Ctrl+PgDn and Ctrl+PgUp move the
// framed icon a page on or back) and at the end of a drag carried across pages. The icon lands
// at 100, 100 when moved by the menu or the keys; the desk then shows it on its new page,
// framed, so that the keys can move it on. One write and one undo step ("Move an Icon to Page").

#include <cstdint>
#include <string>

#include "commands/next.h"

namespace iconbook {

struct CommandParts;
struct StoredIcon;

Next MoveIconToPageCommand(CommandParts& s);
// Without an icon framed, the keys turn the page as PgDn and PgUp do.
Next MoveFramedIconToNextPage(CommandParts& s);
Next MoveFramedIconToPreviousPage(CommandParts& s);

// Icon i of the page shown to page `to` at (x, y); the page shown is saved first. The desk is
// then to show page `to` with the icon framed.
Next MoveShownIcon(CommandParts& s, int i, int to, std::int16_t x, std::int16_t y);

// The drop of a drag carried from page `from` (its title as the drag began) onto the page shown,
// at (x, y): `icon` as the book held it on that page.
Next DropCarriedIcon(CommandParts& s, const StoredIcon& icon, int from, const std::string& title,
                     std::int16_t x, std::int16_t y);

}  // namespace iconbook
