/*
 * Ties the fixed texts of the menus to the functions that run them, through one constant table
 * that both lookups read. FindCommand turns a text into a row, and Commands hands out the whole
 * table in row order. The rows point at functions of the other command files, but for page
 * turning, which is wrapped here to save first.
 */
#include "commands/command_table.h"

#include "book/book_file.h"
#include "book/kept_book.h"
#include "commands/book_saving.h"
#include "commands/browser.h"
#include "commands/check_book.h"
#include "commands/command_parts.h"
#include "commands/help.h"
#include "commands/icon_commands.h"
#include "commands/import_applications.h"
#include "commands/launch.h"
#include "commands/page_commands.h"
#include "commands/undo_commands.h"
#include "console/console.h"
#include "desk/desk.h"
#include "desk/page_shown.h"

namespace iconbook {

namespace {

// "Turn to Page..." shows another page, so the one shown is saved first.
Next TurnToPageAfterSaving(CommandParts& s) {
  Saved(s, [&] { return SavePage(s.book, s.desk.page); });
  return TurnToPage(s);
}

constexpr Command kCommands[] = {
    {"Run...", BrowseAndRun},
    {"Import Applications...", ImportApplications},
    {"DOS Shell", DosShellCommand},
    {"Help", HelpCommand},
    {"Exit", ExitCommand},
    {"Add a Page", AddPage},
    {"Insert a Page", InsertPage},
    {"Remove a Page", RemovePage},
    {"Retitle this Page", RetitlePage},
    {"Turn to Page...", TurnToPageAfterSaving},
    {"Add an Icon", AddIcon},
    {"Remove an Icon", RemoveIcon},
    {"Alter an Icon's Properties", AlterIcon},
    {"Undo", UndoCommand},
    {"Redo", RedoCommand},
    {"Check the Book...", CheckTheBook},
};

}  // namespace

std::span<const Command> Commands() {
  return kCommands;
}

// The pointer leads into the constant table, so it stays good for the whole run and nobody frees
// it.
const Command* FindCommand(std::string_view text) {
  for (const Command& command : kCommands)
    if (text == command.text) return &command;
  return nullptr;
}

}  // namespace iconbook
