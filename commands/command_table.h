#pragma once
// The menus' commands: each fixed text and the function it runs. The menu file decides where a
// command stands; a text is matched whole and case-sensitive. A new command is its function
// and one row of the table (command_table.cpp), and its text in the menu file.

#include <span>
#include <string_view>

#include "commands/next.h"

namespace iconbook {

struct CommandParts;

struct Command {
  std::string_view text;
  Next (*run)(CommandParts& s);
};

// Every command, in the order the sample menus show them.
std::span<const Command> Commands();
// The command with exactly this text, or nullptr.
const Command* FindCommand(std::string_view text);

}  // namespace iconbook
