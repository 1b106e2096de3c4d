/*
 * Changes desk.page and draws nothing. TurnTo sets the page number alone, so the icons held are
 * still those of the page before until a reload.
 */
#include "desk/page_shown.h"

#include <cstdint>
#include <utility>

#include "desk/desk.h"

namespace iconbook {

void ShowPage(Desk& desk, const Page& page) {
  desk.page = page;
}

void TurnTo(Desk& desk, int page_number) {
  desk.page.CurrentPage = static_cast<std::int16_t>(page_number);
}

void SetPageCount(Desk& desk, int count) {
  desk.page.PageCount = static_cast<std::int16_t>(count);
}

void PutIconOnTop(Desk& desk, const Page& from, int i) {
  InsertIconEntry(desk.page, 1, from, i);
}

void TakeIconOff(Desk& desk, int i) {
  // An entry outside 1 to IconCount leaves the page as it is.
  if (i >= 1 && i <= desk.page.IconCount) EraseIconEntry(desk.page, i);
}

void MarkBrokenIcons(Desk& desk, std::vector<char> broken) {
  desk.page.IconBroken = std::move(broken);
}

}  // namespace iconbook
