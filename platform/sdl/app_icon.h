#pragma once
// The application's icon as the window shows it: the text art of assets/app-icon.txt, one
// hexadecimal colour attribute per pixel and one row per line, built into the program.

namespace iconbook {

extern const char kAppIconArt[];

}  // namespace iconbook
