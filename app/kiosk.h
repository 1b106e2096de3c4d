#pragma once
// A kiosk: a desk for a child or a public screen, which offers only launching, turning pages,
// type to find and the help. Its menus keep only those items (a menu left empty goes), the keys
// of every other action do nothing, a drag, a long press and a file dropped onto the window do
// nothing, and the copies a sync tool left are not offered, so the book is never written. It
// ends only by a stop signal or by Ctrl+Alt+End (the manual says so; the help does not). The
// window shows it full screen without decorations and ignores its close button
// (platform/sdl/sdl_backend.h).

#include <optional>

#include "commands/next.h"
#include "platform/keys.h"

namespace iconbook {

struct Desk;
struct Session;

// The chord that ends a kiosk.
inline constexpr KeyPress kKioskExitChord =
    KeyPress::Named(Key::End).With(static_cast<Modifiers>(kCtrl | kAlt));

// Keeps only the menu items a kiosk offers.
void KeepKioskMenus(Desk& desk);
// What a key does on a kiosk's desk when it is not what it does elsewhere: the exit chord ends
// the run, the key of an action the kiosk does not offer does nothing; nullopt for any other.
std::optional<Next> KioskKey(Session& s, KeyPress key);

}  // namespace iconbook
