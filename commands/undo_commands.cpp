#include "commands/undo_commands.h"

#include <algorithm>
#include <memory>

#include "book/book_cache.h"
#include "book/book_file.h"
#include "book/undo_journal.h"
#include "commands/book_saving.h"
#include "desk/desk_session.h"
#include "desk/focus_frame.h"
#include "dialogs/questions.h"

namespace iconbook {

namespace {

Next TakeStep(DeskSession& s, bool undo) {
  // The keyboard's frame goes first, as a menu's press takes it: the step may redraw the page.
  ClearFocus(s);
  Saved(s, [&] { return SavePage(s); });
  const std::string verb = undo ? "Undo" : "Redo";
  const std::string now = *CurrentBook(s)->bytes;
  const StepPlan plan = undo ? PlanUndo(now) : PlanRedo(now);
  switch (plan.match) {
    case StepMatch::None:
      ShowNotice(s, undo ? "There is nothing to undo." : "There is nothing to redo.");
      return Next::Stay;
    case StepMatch::Unreadable:
      ShowNotice(s, "The step cannot be " + std::string(undo ? "undone" : "redone") + ": " +
                        plan.why + ".");
      return Next::Stay;
    case StepMatch::Changed:
      ShowNotice(s, "book.dat was changed elsewhere since \"" + plan.label + "\", so it is not " +
                        (undo ? "undone." : "redone."));
      return Next::Stay;
    case StepMatch::Apply:
      break;
  }
  if (!Saved(s, [&] { return PutBookBytes(s, std::make_shared<const std::string>(plan.result)); }))
    return Next::ReloadPage;
  MarkTaken(plan);
  CountPages(s);
  s.CurrentPage = static_cast<std::int16_t>(std::max(1, std::min<int>(plan.page, s.PageCount)));
  ShowNotice(s, verb + " " + plan.label);
  return Next::ReloadPage;
}

}  // namespace

Next UndoCommand(DeskSession& s) {
  return TakeStep(s, true);
}

Next RedoCommand(DeskSession& s) {
  return TakeStep(s, false);
}

}  // namespace iconbook
