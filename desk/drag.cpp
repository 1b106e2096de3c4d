#include "desk/drag.h"

#include "platform/pointer.h"

namespace iconbook {

void DragIcon() {
  // Until dragging exists the press is only waited out.
  while (PointerButtons() != 0) {
  }
}

}  // namespace iconbook
