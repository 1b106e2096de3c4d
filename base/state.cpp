/*
 * Holds one process-wide SharedState, with a reset and an icon-table resize that act on it without
 * being passed it.
 */
#include "base/state.h"

namespace iconbook {

SharedState state;

void ResetSharedState() {
  state = SharedState{};
}

void ResizeIconTable(int count) {
  const auto size = static_cast<std::size_t>(count < 0 ? 0 : count) + 1;
  state.IconRect.assign(size, IconRectangle{});
  state.IconPicture.assign(size, std::string());
  state.IconProgram.assign(size, std::string());
  state.IconDirectory.assign(size, std::string());
}

}  // namespace iconbook
