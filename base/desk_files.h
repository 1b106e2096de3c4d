#pragma once
// The names of the launcher's own files in the desk directory, each written once: the book,
// the page shown last, the menus, the scratch file nearly every operation rewrites (lists,
// button lists, command output, the new book before its rename) and the one a directory
// listing of "Run..." uses beside it; and the desk's settings.

namespace iconbook {

inline constexpr char kBookFile[] = "book.dat";
inline constexpr char kCurrentPageFile[] = "cpg.~~";
inline constexpr char kMenuFile[] = "jot.mnu";
inline constexpr char kScratchFile[] = "junk";
inline constexpr char kDirectoryListFile[] = "!@#$%^&";
// The desk's own settings, one a line, written by its owner: "kiosk" makes it a kiosk.
inline constexpr char kDeskSettingsFile[] = "iconbook.conf";

}  // namespace iconbook
