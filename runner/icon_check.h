#pragma once
// Why an icon would fail when it is started, found before it is: its directory does not exist,
// its program cannot be found as the relaunch cycle would look for it (in the icon's directory,
// then on PATH for a command line), or its picture cannot be loaded. Looks only; runs nothing.

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace iconbook {

struct KeptBook;
struct Page;
struct StoredIcon;

// Whether an icon (its picture, program line and directory) was found broken when this start
// first looked at it: a page turned back to is not looked at again. A start lasts until a
// program is launched, so what was installed meanwhile is seen at the next start, and "Check
// the Book..." looks afresh. A start owns one in its Session.
struct CheckedIcons {
  std::unordered_map<std::string, bool> broken;
};

// What is wrong with the icon, in words that follow "PAGE: PROGRAM: " ("the directory D does not
// exist"); "" when nothing is. On a DOS desk the program and a DOS directory are DOS's, looked
// at through the drives of its configuration (runner/dos_icon_check.h).
std::string WhyIconIsBroken(const StoredIcon& icon);

// IconBroken for the icons of the page: those WhyIconIsBroken finds fault with, which the desk
// marks. An icon this start has looked at already is not looked at again, and
// the page's icons that share a directory, a program or a picture are looked at once
// (runner/directory_lookups.h).
std::vector<char> FindBrokenIcons(CheckedIcons& checked, const Page& page);

struct BrokenIcon {
  int page = 0;  // from 1
  int icon = 0;  // its place on its page, from 1
  std::string title;
  std::string program;
  std::string why;
};
// Told before each page and each icon is looked at: the page (from 1) and the book's page
// count. False stops the look.
using CheckProgress = std::function<bool(int page, int pages)>;
// Every broken icon of the book, in book order, each looked at afresh, once for all the icons
// that share its directory and program, or its picture; nullopt when `progress` stopped the
// look. The desk's marks follow what it found, as far as it went.
std::optional<std::vector<BrokenIcon>> BrokenIconsOfTheBook(CheckedIcons& checked, KeptBook& kept,
                                                            const CheckProgress& progress = {});

}  // namespace iconbook
