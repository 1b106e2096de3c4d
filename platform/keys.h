#pragma once
// Keys as values, defined once: the backends turn their key events into a KeyPress, the
// dialogs and the desk read them, and scripts name them. A key is a named key or a character
// typed; a blank typed is the character ' '. A key held down comes again as repeats.

#include <optional>
#include <string_view>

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
  Undo,  // Ctrl+Z
  Redo,  // Ctrl+Shift+Z or Ctrl+Y
  // The mouse wheel, one notch: up (or left) and down (or right). They come with the keys, in
  // order, and act where the pointer is.
  WheelUp,
  WheelDown,
};

class KeyPress {
 public:
  // No key.
  constexpr KeyPress() = default;
  static constexpr KeyPress Named(Key key) { return KeyPress(key, 0); }
  // A character the user typed (as Unicode numbers it).
  static constexpr KeyPress Typed(char32_t character) { return KeyPress(std::nullopt, character); }

  constexpr bool empty() const { return !named_ && character_ == 0; }
  constexpr std::optional<Key> named() const { return named_; }
  constexpr bool Is(Key key) const { return named_ == key; }
  // The character typed; nullopt for a named key or no key.
  constexpr std::optional<char32_t> typed() const {
    return named_ || character_ == 0 ? std::nullopt : std::optional<char32_t>(character_);
  }
  // The same key as the keyboard's auto-repeat gives it while the key is held down.
  constexpr KeyPress Repeated() const {
    KeyPress again = *this;
    again.repeat_ = true;
    return again;
  }
  // Whether this is an auto-repeat, not a press of its own.
  constexpr bool repeat() const { return repeat_; }
  // The same key whether pressed or repeated.
  constexpr bool SameKey(const KeyPress& other) const {
    return named_ == other.named_ && character_ == other.character_;
  }
  constexpr bool operator==(const KeyPress&) const = default;

 private:
  constexpr KeyPress(std::optional<Key> named, char32_t character)
      : named_(named), character_(character) {}
  std::optional<Key> named_;
  char32_t character_ = 0;
  bool repeat_ = false;
};

// The keys a script names, by name (the wheel has a verb of its own).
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
    {"Ctrl+Z", KeyPress::Named(Key::Undo)},
    {"Ctrl+Shift+Z", KeyPress::Named(Key::Redo)},
    {"Ctrl+Y", KeyPress::Named(Key::Redo)},
};

// The key a script names ("Enter", "PgDn", "Space", ...); nullopt for an unknown name.
constexpr std::optional<KeyPress> KeyOfName(std::string_view name) {
  for (const auto& entry : kKeyNames)
    if (entry.name == name) return entry.key;
  return std::nullopt;
}

}  // namespace iconbook
