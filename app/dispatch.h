#pragma once
// The fixed command texts of the menus and what each runs. The menu file decides where a
// command stands; the texts themselves are matched whole and case-sensitive.

#include <string>

namespace iconbook {

struct Command {
  const char* text;
  void (*run)();
};

// The command with exactly this text, or nullptr.
const Command* FindCommand(const std::string& text);
// Runs the command with exactly this text, closing the pull-down first; else nothing.
void DispatchCommand(const std::string& text);

}  // namespace iconbook
