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

void MarkBrokenIcons(Desk& desk, std::vector<char> broken) {
  desk.page.IconBroken = std::move(broken);
}

}  // namespace iconbook
