#include "app/dispatch.h"

#include "commands/command_table.h"
#include "desk/desk_session.h"
#include "desk/pull_down.h"

namespace iconbook {

Next DispatchCommand(DeskSession& s, const std::string& text) {
  const Command* command = FindCommand(text);
  if (command == nullptr) return Next::Stay;
  ClosePullDown(s);
  return command->run(s);
}

}  // namespace iconbook
