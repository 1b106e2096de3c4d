#pragma once
// A launcher started in-process on a copy of the sample desk, driven by scripts.

#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/menu_locator.h"
#include "app/startup.h"
#include "platform/headless/script.h"
#include "tests/test_support.h"
#include "video/font.h"

namespace iconbook {

class DeskTest : public HeadlessTest {
 protected:
  // Copies the sample desk; a non-empty book replaces the sample book.
  void MakeDesk(const std::string& book = "", int page = 1) {
    CopyDeskFiles(scratch_.path(), kDeskFiles);
    WriteFile(scratch_.path() / "book.dat",
              book.empty() ? ReadFile(std::string(ICONBOOK_DESK_DIR) + "/book.dat") : book);
    WriteFile(scratch_.path() / "cpg.~~", std::to_string(page) + " \r\n");
  }
  void Start() { StartUp(session()); }
  // Runs the main loop under the script; true when the launcher ended by itself.
  bool Drive(const std::string& script) {
    player_ = std::make_unique<ScriptPlayer>("t", ParseScript("t", script),
                                             DeskMenuLocator(session().desk));
    backend_.set_driver([this](HeadlessBackend& b) { (*player_)(b); });
    bool ended = true;
    try {
      MainLoop(session());
    } catch (const ScriptExhausted&) {
      ended = false;
    }
    // Later reads see the input as the script left it, with no script behind them.
    backend_.set_driver(nullptr);
    return ended;
  }

  // The text cells of one row of a shot; a cell that is no character reads as '?'.
  static std::string ShownRow(const IndexedImage& shot, int row) {
    GlyphReading how;
    how.any_ink = true;
    return CellsText(PixelsOf(shot), row, 1, kTextColumns, how);
  }
  static inline const std::vector<std::string> kDeskFiles = {
      "flipl.pic",    "flipr.pic",  "up.pic",   "down.pic", "pgup.pic",  "pgdown.pic",
      "okay.pic",     "cancel.pic", "yes.pic",  "no.pic",   "jot.mnu",   "terminal.pic",
      "editor.pic",   "files.pic",  "calc.pic", "web.pic",  "music.pic", "game.pic",
      "settings.pic", "clock.pic",  "paint.pic"};
  std::unique_ptr<ScriptPlayer> player_;
};

// A book of n empty pages titled P1..Pn.
inline std::string EmptyPages(int n) {
  std::string book;
  for (int i = 1; i <= n; ++i) book += "P" + std::to_string(i) + "\r\n{\r\n}\r\n";
  return book;
}

}  // namespace iconbook
