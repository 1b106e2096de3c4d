/*
 * Gives the parallel icon tables one common size and blank elements.
 */
#include "base/shared_state.h"

namespace iconbook {

void ResizeIconTable(SharedState& s, int count) {
  // Index 0 needs its own element: a count of 5 gives 6, a negative count 1.
  const auto size = static_cast<std::size_t>(count < 0 ? 0 : count) + 1;
  s.IconRect.assign(size, IconRectangle{});
  s.IconPicture.assign(size, std::string());
  s.IconProgram.assign(size, std::string());
  s.IconDirectory.assign(size, std::string());
  s.IconExtra.assign(size, std::vector<std::string>());
}

}  // namespace iconbook
