#include "core/launcher.h"

#include <string>

#include "core/state.h"
#include "platform/backend.h"
#include "platform/picture.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace iconbook {

void RunLauncher() {
  // Until the desk exists: the font and the system's pictures on a white screen.
  SetGraphicsMode();
  ClearScreen();
  SetPaletteEntry(0, 63 * 65536 + 63 * 256 + 63);
  SetPaletteEntry(15, 0);
  ResetPointer();
  TogglePointer();
  MovePointer(0, 0);
  std::string all;
  for (int c = 32; c < 127; ++c) all += static_cast<char>(c);
  SetTextCursor(2, 2);
  PrintText(all.substr(0, 48), true);
  SetTextCursor(3, 2);
  PrintText(all.substr(48) + "\x1a\x1b", true);
  int x = 16;
  for (const char* name : {"flipl.pic", "flipr.pic", "pgup.pic", "up.pic", "down.pic", "pgdown.pic",
                           "okay.pic", "cancel.pic", "yes.pic", "no.pic"}) {
    LoadPicture(name, state.PictureBuffer);
    PutImage(x, 80, state.PictureBuffer, PutMode::Pset);
    x += state.PictureBuffer.width() + 8;
  }
  DrawLine(0, 16, 640, 16);
  while (ActiveBackend().CloseRequested() == false) PointerButtons();
}

}  // namespace iconbook
