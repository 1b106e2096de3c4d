#include "core/main_loop.h"

#include "book/book_file.h"
#include "core/state.h"
#include "desk/desk_drawing.h"
#include "platform/backend.h"
#include "platform/pointer.h"

namespace iconbook {

void MainLoop() {
  while (state.QuitRequested == 0) {
    if (state.RedrawPage == 1 || state.ReloadPage == 1) {
      state.RedrawPage = 0;
      state.ReloadPage = 0;
      LocatePage();
      DrawDesk();
      LoadPageIcons();
      DrawIcons();
    }
    PointerButtons();
    // The window's close button ends the run through the normal shutdown.
    if (ActiveBackend().CloseRequested()) state.QuitRequested = 1;
  }
}

}  // namespace iconbook
