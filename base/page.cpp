#include "base/page.h"

namespace iconbook {

void ResizeIconTable(Page& page, int count) {
  const auto size = static_cast<std::size_t>(count < 0 ? 0 : count) + 1;
  page.IconRect.assign(size, IconRectangle{});
  page.IconPicture.assign(size, std::string());
  page.IconProgram.assign(size, std::string());
  page.IconDirectory.assign(size, std::string());
  page.IconExtra.assign(size, std::vector<std::string>());
  page.IconBroken.assign(size, 0);
}

}  // namespace iconbook
