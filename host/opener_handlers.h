#pragma once
// What the desktop's opener, xdg-open, has to open a kind of target with when no desktop
// environment's own opener takes over: the default application `xdg-mime query default` finds
// for its MIME type, a mailcap entry, or else a web browser it falls back on. Read from the
// same files xdg-open reads; nothing is run.

#include <string>

namespace iconbook {

// Whether xdg-open would hand its targets to a desktop environment's own opener (GNOME's,
// KDE's, Xfce's, ...), as it tells one from the environment: that opener's choice is its own.
bool DesktopOpenerInCharge();

// Whether an application is named for the MIME type as xdg-mime's own lookup names one: the
// first of the type's [Default Applications] in a mimeapps.list (of the configuration
// directories, then of the data directories' applications/) whose program is there, a line
// of a defaults.list or mimeinfo.cache, or a desktop file that lists the type.
bool HasDefaultApplication(const std::string& mime_type);

// Whether xdg-mime can tell what a file or directory is, as xdg-open asks it to before looking
// for its default application: with mimetype (Perl's File::MimeInfo) when that is there, which
// needs the MIME database (mime/globs of a data directory), else with /usr/bin/file.
bool OpenerTellsTypes();

// Whether a mailcap file (~/.mailcap, /etc/mailcap) that run-mailcap reads has a view entry
// for the MIME type (or its major type's "/*"), and run-mailcap is there to read it.
bool MailcapViews(const std::string& mime_type);

// Whether xdg-open would find a web browser to give anything else to: one of $BROWSER's, or,
// when that is not set, x-www-browser, firefox, chromium, ... or a text browser.
bool OpenerHasBrowser();

}  // namespace iconbook
