#pragma once
// Dragging an icon with the right button.

namespace iconbook {

// Brings the icon under the pointer to the front and moves it with the pointer until no
// button is down.
void DragIcon();

}  // namespace iconbook
