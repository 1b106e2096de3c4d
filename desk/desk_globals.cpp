/*
 * Resets the desk's process-wide state by calling the reset of each unit that keeps a part of it.
 */
#include "desk/desk_globals.h"

#include "desk/desk_drawing.h"
#include "desk/drag.h"
#include "desk/find_line.h"
#include "desk/focus_frame.h"
#include "desk/pull_down.h"

namespace iconbook {

void ResetDeskGlobals() {
  ReleaseLargeDragBuffer();
  ForgetFocus();
  ForgetFindLine();
  ForgetPullDown();
  ResetDeskGeneration();
}

}  // namespace iconbook
