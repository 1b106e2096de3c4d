#pragma once
// Keys as values, defined once: the backends turn their key events into a KeyPress, the
// dialogs and the desk read them, and scripts name them. A key is a named key or a character
// typed; a blank typed is the character ' '. A key held down comes again as repeats. The
// backends say which modifiers were held and nothing more: what a chord such as Ctrl+Z does is
// the desk's to bind.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace iconbook {

enum class Key {
  Enter,
  Esc,
  Backspace,
  Tab,
  Up,
  Down,
  Left,
  Right,
  PgUp,
  PgDn,
  Home,
  End,
  Insert,
  Delete,
  F1,
  F10,
  // The mouse wheel, one notch: up (or left) and down (or right). They come with the keys, in
  // order, and act where the pointer is.
  WheelUp,
  WheelDown,
};

// The modifier keys held with a key, as bits.
using Modifiers = std::uint8_t;
inline constexpr Modifiers kNoModifiers = 0;
inline constexpr Modifiers kCtrl = 1;
inline constexpr Modifiers kShift = 2;
inline constexpr Modifiers kAlt = 4;

class KeyPress {
 public:
  // No key.
  constexpr KeyPress() = default;
  static constexpr KeyPress Named(Key key) { return KeyPress(key, 0); }
  // A character the user typed (as Unicode numbers it). With Ctrl held it is the key's own
  // character (the letter in lower case), as the keyboard's layout puts it there.
  static constexpr KeyPress Typed(char32_t character) { return KeyPress(std::nullopt, character); }
  // The same key with these modifiers held as well.
  constexpr KeyPress With(Modifiers held) const {
    KeyPress chord = *this;
    chord.modifiers_ = static_cast<Modifiers>(chord.modifiers_ | held);
    return chord;
  }
  // The same key with no modifiers held.
  constexpr KeyPress Bare() const {
    KeyPress bare = *this;
    bare.modifiers_ = kNoModifiers;
    return bare;
  }

  constexpr bool empty() const { return !named_ && character_ == 0; }
  // The named key, whatever modifiers are held with it.
  constexpr std::optional<Key> named() const { return named_; }
  constexpr bool Is(Key key) const { return named_ == key; }
  constexpr Modifiers modifiers() const { return modifiers_; }
  // The character typed; nullopt for a named key, no key, or a chord with Ctrl or Alt (which
  // types nothing).
  constexpr std::optional<char32_t> typed() const {
    return named_ || character_ == 0 || (modifiers_ & (kCtrl | kAlt)) != 0
               ? std::nullopt
               : std::optional<char32_t>(character_);
  }
  // The same key as the keyboard's auto-repeat gives it while the key is held down.
  constexpr KeyPress Repeated() const {
    KeyPress again = *this;
    again.repeat_ = true;
    return again;
  }
  // Whether this is an auto-repeat, not a press of its own.
  constexpr bool repeat() const { return repeat_; }
  // The same key whether pressed or repeated, whatever modifiers are held with it.
  constexpr bool SameKey(const KeyPress& other) const {
    return named_ == other.named_ && character_ == other.character_;
  }
  // The same key with the same modifiers, whether pressed or repeated.
  constexpr bool SameChord(const KeyPress& other) const {
    return SameKey(other) && modifiers_ == other.modifiers_;
  }
  constexpr bool operator==(const KeyPress&) const = default;

 private:
  constexpr KeyPress(std::optional<Key> named, char32_t character)
      : named_(named), character_(character) {}
  std::optional<Key> named_;
  char32_t character_ = 0;
  Modifiers modifiers_ = kNoModifiers;
  bool repeat_ = false;
};

// The keys a script names, by name (the wheel has a verb of its own); "Ctrl+", "Shift+" and
// "Alt+" may stand before a name (ModifiersOfName).
struct KeyName {
  std::string_view name;
  KeyPress key;
};

inline constexpr KeyName kKeyNames[] = {
    {"Enter", KeyPress::Named(Key::Enter)},
    {"Esc", KeyPress::Named(Key::Esc)},
    {"Backspace", KeyPress::Named(Key::Backspace)},
    {"Tab", KeyPress::Named(Key::Tab)},
    {"Space", KeyPress::Typed(U' ')},
    {"Up", KeyPress::Named(Key::Up)},
    {"Down", KeyPress::Named(Key::Down)},
    {"Left", KeyPress::Named(Key::Left)},
    {"Right", KeyPress::Named(Key::Right)},
    {"PgUp", KeyPress::Named(Key::PgUp)},
    {"PgDn", KeyPress::Named(Key::PgDn)},
    {"Home", KeyPress::Named(Key::Home)},
    {"End", KeyPress::Named(Key::End)},
    {"Insert", KeyPress::Named(Key::Insert)},
    {"Delete", KeyPress::Named(Key::Delete)},
    {"F1", KeyPress::Named(Key::F1)},
    {"F10", KeyPress::Named(Key::F10)},
};

// The modifiers named before a key ("Ctrl+Shift+Z": Ctrl and Shift) and the key's own name
// after them ("Z").
constexpr std::pair<Modifiers, std::string_view> ModifiersOfName(std::string_view name) {
  constexpr std::pair<std::string_view, Modifiers> kPrefixes[] = {
      {"Ctrl+", kCtrl}, {"Shift+", kShift}, {"Alt+", kAlt}};
  Modifiers held = kNoModifiers;
  for (bool found = true; found && name.size() > 1;) {
    found = false;
    for (const auto& [prefix, modifier] : kPrefixes)
      if (name.size() > prefix.size() && name.starts_with(prefix)) {
        held = static_cast<Modifiers>(held | modifier);
        name.remove_prefix(prefix.size());
        found = true;
      }
  }
  return {held, name};
}

// The key a script names ("Enter", "PgDn", "Space", "Shift+Tab", ...); nullopt for an unknown
// name.
constexpr std::optional<KeyPress> KeyOfName(std::string_view name) {
  const auto [held, key] = ModifiersOfName(name);
  for (const auto& entry : kKeyNames)
    if (entry.name == key) return entry.key.With(held);
  return std::nullopt;
}

}  // namespace iconbook
