/*
 * Fits a failure report into one message box line by shortening the name alone.
 */
#include "runner/launch_failure.h"

#include "base/text.h"
#include "video/text_cells.h"

namespace iconbook {

std::string ShownName(const std::string& name, std::size_t room) {
  // Counted in the cells the message box shows, and cut only between characters.
  const auto cells = static_cast<int>(room);
  if (TextCells(name) <= cells) return name;
  if (cells < 5) return name.substr(0, LeadingBytesInCells(name, cells));
  // The front gets the odd cell: with 10 cells keep is 7, so 4 cells, "..." and 3 cells.
  const int keep = cells - 3;
  return name.substr(0, LeadingBytesInCells(name, keep - keep / 2)) + "..." +
         name.substr(name.size() - TrailingBytesInCells(name, keep / 2));
}

std::string LaunchFailure::Notice() const {
  // Fixed text that fills the box leaves the name no room; the test keeps the unsigned subtraction
  // from wrapping.
  const auto fixed = static_cast<std::size_t>(TextCells(before) + TextCells(after));
  return WithControlCharactersAs(
      before + ShownName(name, fixed < kMessageMax ? kMessageMax - fixed : 0) + after, '?');
}

}  // namespace iconbook
