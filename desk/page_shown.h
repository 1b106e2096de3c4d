#pragma once
// The page the desk shows is set here and nowhere else: a page as the book read or wrote it, a
// turn to another page (loaded at the main loop's next reload), and the book's page count when
// a command changed it, and the marks of its broken icons. The book's operations return pages; they
// never set the one shown.

#include <vector>

namespace iconbook {

struct Desk;
struct Page;

void ShowPage(Desk& desk, const Page& page);
void TurnTo(Desk& desk, int page_number);
void SetPageCount(Desk& desk, int count);
// The icon a drag carries across pages: put on top of the page shown (entry i of the page it
// came from), and taken off it again (entry i of the page shown).
void PutIconOnTop(Desk& desk, const Page& from, int i);
void TakeIconOff(Desk& desk, int i);
// The marks of the icons shown that would fail when started (runner/icon_check.h).
void MarkBrokenIcons(Desk& desk, std::vector<char> broken);

}  // namespace iconbook
