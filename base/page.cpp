/*
 * Keeps the parallel columns of a page's icon table in step, so that one index means the same icon
 * in each of them and element 0 stays a placeholder.
 */
#include "base/page.h"

namespace iconbook {

// A negative count is taken as 0, which still leaves element 0; a count of 3 gives 4 elements.
// IconCount is not touched, so the caller sets it.
void ResizeIconTable(Page& page, int count) {
  const auto size = static_cast<std::size_t>(count < 0 ? 0 : count) + 1;
  page.IconRect.assign(size, IconRectangle{});
  page.IconPicture.assign(size, std::string());
  page.IconProgram.assign(size, std::string());
  page.IconDirectory.assign(size, std::string());
  page.IconExtra.assign(size, std::vector<std::string>());
  page.IconBroken.assign(size, 0);
}

// `at` runs from 1 to IconCount + 1, where the last appends.
void InsertIconEntry(Page& page, int at, const Page& from, int i) {
  const auto n = static_cast<std::size_t>(i);
  const auto place = static_cast<std::ptrdiff_t>(at);
  page.IconRect.insert(page.IconRect.begin() + place, from.IconRect[n]);
  page.IconPicture.insert(page.IconPicture.begin() + place, from.IconPicture[n]);
  page.IconProgram.insert(page.IconProgram.begin() + place, from.IconProgram[n]);
  page.IconDirectory.insert(page.IconDirectory.begin() + place, from.IconDirectory[n]);
  page.IconExtra.insert(page.IconExtra.begin() + place, from.IconExtra[n]);
  // An entry past the end of the source's IconBroken counts as not broken.
  page.IconBroken.insert(page.IconBroken.begin() + place,
                         n < from.IconBroken.size() ? from.IconBroken[n] : 0);
  ++page.IconCount;
}

// With icons 1 to 3, taking out 2 makes the old 3 the new 2, so an index held past i goes stale.
void EraseIconEntry(Page& page, int i) {
  const auto place = static_cast<std::ptrdiff_t>(i);
  page.IconRect.erase(page.IconRect.begin() + place);
  page.IconPicture.erase(page.IconPicture.begin() + place);
  page.IconProgram.erase(page.IconProgram.begin() + place);
  page.IconDirectory.erase(page.IconDirectory.begin() + place);
  page.IconExtra.erase(page.IconExtra.begin() + place);
  if (static_cast<std::size_t>(i) < page.IconBroken.size())
    page.IconBroken.erase(page.IconBroken.begin() + place);
  --page.IconCount;
}

}  // namespace iconbook
