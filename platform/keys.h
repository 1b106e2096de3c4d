#pragma once
// The named keys, defined once: the backends map their key events into them, the dialogs read
// them, and scripts name them. A key reaches the program as ReadKey gives it: one character, or
// character 0 followed by the PC keyboard's scan code for an extended key.

#include <optional>
#include <string>
#include <string_view>

namespace iconbook {

enum class Key {
  Enter,
  Esc,
  Backspace,
  Tab,
  Space,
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
  F10,
};

struct KeyEntry {
  Key key;
  std::string_view name;  // as a script names it
  std::string_view code;  // as ReadKey returns it
};

inline constexpr KeyEntry kKeyTable[] = {
    {Key::Enter, "Enter", "\r"},         {Key::Esc, "Esc", "\x1b"},
    {Key::Backspace, "Backspace", "\b"}, {Key::Tab, "Tab", "\t"},
    {Key::Space, "Space", " "},          {Key::Up, "Up", {"\0H", 2}},
    {Key::Down, "Down", {"\0P", 2}},     {Key::Left, "Left", {"\0K", 2}},
    {Key::Right, "Right", {"\0M", 2}},   {Key::PgUp, "PgUp", {"\0I", 2}},
    {Key::PgDn, "PgDn", {"\0Q", 2}},     {Key::Home, "Home", {"\0G", 2}},
    {Key::End, "End", {"\0O", 2}},       {Key::Insert, "Insert", {"\0R", 2}},
    {Key::Delete, "Delete", {"\0S", 2}}, {Key::F10, "F10", {"\0D", 2}},
};

// What ReadKey returns for the key.
constexpr std::string_view KeyCode(Key key) {
  for (const auto& entry : kKeyTable)
    if (entry.key == key) return entry.code;
  return {};
}

// The named key a ReadKey result is; nullopt for "" and for other characters.
constexpr std::optional<Key> KeyOfCode(std::string_view code) {
  for (const auto& entry : kKeyTable)
    if (entry.code == code) return entry.key;
  return std::nullopt;
}

// The key a script names ("Enter", "PgDn", ...); nullopt for an unknown name.
constexpr std::optional<Key> KeyOfName(std::string_view name) {
  for (const auto& entry : kKeyTable)
    if (entry.name == name) return entry.key;
  return std::nullopt;
}

// True when the ReadKey result is this key.
inline bool IsKey(const std::string& read, Key key) {
  return read == KeyCode(key);
}

}  // namespace iconbook
