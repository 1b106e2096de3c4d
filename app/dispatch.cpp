#include "app/dispatch.h"

#include <array>

#include "book/book_file.h"
#include "commands/book_saving.h"
#include "commands/browser.h"
#include "commands/icon_commands.h"
#include "commands/import_applications.h"
#include "commands/launch.h"
#include "commands/page_commands.h"
#include "desk/pull_down.h"

namespace iconbook {

namespace {

// "Turn to Page..." shows another page, so the one shown is saved first.
void TurnToPageAfterSaving() {
  Saved(SavePage());
  TurnToPage();
}

constexpr std::array<Command, 12> kCommands = {{
    {"Exit", ExitCommand},
    {"DOS Shell", DosShellCommand},
    {"Add a Page", AddPage},
    {"Turn to Page...", TurnToPageAfterSaving},
    {"Remove a Page", RemovePage},
    {"Insert a Page", InsertPage},
    {"Retitle this Page", RetitlePage},
    {"Add an Icon", AddIcon},
    {"Remove an Icon", RemoveIcon},
    {"Alter an Icon's Properties", AlterIcon},
    {"Run...", BrowseAndRun},
    {"Import Applications...", ImportApplications},
}};

}  // namespace

const Command* FindCommand(const std::string& text) {
  for (const Command& command : kCommands)
    if (text == command.text) return &command;
  return nullptr;
}

void DispatchCommand(const std::string& text) {
  const Command* command = FindCommand(text);
  if (command == nullptr) return;
  ClosePullDown();
  command->run();
}

}  // namespace iconbook
