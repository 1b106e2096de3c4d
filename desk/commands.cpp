/*
 * Ties a menu item's text to the function that carries it out. FindCommand walks one fixed table
 * and returns a pointer into it, which stays valid for the whole run.
 */
#include "desk/commands.h"

#include <array>

#include "book/book_file.h"
#include "launch/launch.h"

namespace iconbook {

namespace {

// Commands still to come do nothing when chosen.
void NotYet() {}

void TurnToPageAfterSaving() {
  SavePage();
  NotYet();
}

constexpr std::array<Command, 11> kCommands = {{
    {"Exit", ExitCommand},
    {"DOS Shell", DosShellCommand},
    {"Add a Page", NotYet},
    {"Turn to Page...", TurnToPageAfterSaving},
    {"Remove a Page", NotYet},
    {"Insert a Page", NotYet},
    {"Retitle this Page", NotYet},
    {"Add an Icon", NotYet},
    {"Remove an Icon", NotYet},
    {"Alter an Icon's Properties", NotYet},
    {"Run...", NotYet},
}};

}  // namespace

// The text must match exactly, dots included: "Run..." is found, "Run" gives null.
const Command* FindCommand(const std::string& text) {
  for (const Command& command : kCommands)
    if (text == command.text) return &command;
  return nullptr;
}

}  // namespace iconbook
