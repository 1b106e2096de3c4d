#pragma once
// Start-up and shutdown of one launcher run, in the current directory.

namespace iconbook {

struct Session;

// Reads the desk's settings (a kiosk keeps only its menu items, app/kiosk.h), the menus, the
// page last shown and the book, sets up the screen and the pointer and draws the desk; then
// tells what the settings file holds that is no setting.
void StartUp(Session& s);
// CurrentPage from cpg.~~ (page 1 when it is missing, holds no number or is not the launcher's
// own file); creates it when missing.
void ReadCurrentPage(Session& s);
// Saves the current page into the book and the page number into cpg.~~.
void Shutdown(Session& s);

}  // namespace iconbook
