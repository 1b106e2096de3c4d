#include "app/dispatch.h"

#include "app/session.h"
#include "commands/command_table.h"
#include "desk/desk.h"
#include "desk/pull_down.h"

namespace iconbook {

Next DispatchCommand(Session& s, const std::string& text) {
  const Command* command = FindCommand(text);
  if (command == nullptr) return Next::Stay;
  ClosePullDown(s.desk);
  // The change the command makes is named after it in the undo journal ("Remove a Page").
  std::string label = text;
  if (label.ends_with("...")) label.resize(label.size() - 3);
  const ChangeNamed named(s.book, label);
  return command->run(s.parts);
}

}  // namespace iconbook
