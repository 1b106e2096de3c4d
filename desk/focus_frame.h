#pragma once
// The keyboard's focus on one icon of the page shown: a dotted frame one pixel outside the
// icon's hit area. The pixels under the frame are kept, so taking it away leaves no trace.

namespace iconbook {

struct Desk;

// Moves the focus to icon i (1 to IconCount), taking the old frame away first. Hides and
// shows the pointer.
void FocusIcon(Desk& desk, int i);
// Takes the frame away and forgets the focus. Hides and shows the pointer when a frame is shown.
void ClearFocus(Desk& desk);
// The focused icon; 0 for none, and 0 once the desk has been drawn again since the focus was
// given (the frame went with the old screen).
int FocusedIcon(const Desk& desk);

}  // namespace iconbook
