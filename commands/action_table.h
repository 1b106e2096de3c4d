#pragma once
// What the user can ask of the desk by name or by key, one row an action: its name as the
// menus know it, the keys that run it on the desk, its row in the help box, and its function,
// which does it and says what comes next (next.h). The menu file decides where a name stands; a
// name is matched whole and case-sensitive. A new command is its function and one row of the
// table (action_table.cpp), and its text in the sample menu.

#include <array>
#include <span>
#include <string_view>

#include "commands/next.h"
#include "platform/keys.h"

namespace iconbook {

struct CommandParts;

struct Action {
  std::string_view name;
  // The desk's shortcuts, exact chords (Ctrl+Z is not Ctrl+Shift+Z); empty keys stand for none.
  std::array<KeyPress, 4> keys;
  // How the help box names the keys and what they do. An action whose keys the row of an action
  // before it names too ("Home, End") has none of its own; one without keys has none.
  std::string_view help_keys;
  std::string_view help;
  Next (*run)(CommandParts& s);
  // A kiosk offers it: it shows and starts what the book holds, and changes nothing.
  bool in_kiosk = false;
};

// Every action: those with keys first, in the help box's order, then the others in the order the
// sample menu shows them.
std::span<const Action> Actions();
// The action with exactly this name, or nullptr.
const Action* FindAction(std::string_view name);
// The action a key runs on the desk, or nullptr. A named key held with modifiers that no row
// binds runs what the key alone does (Shift+PgDn turns the page as PgDn does).
const Action* ActionOfKey(KeyPress key);
// Runs it: the change it makes is named after it in the undo journal ("Remove a Page").
Next RunAction(CommandParts& s, const Action& action);

}  // namespace iconbook
