#include "commands/undo_commands.h"

#include <algorithm>
#include <memory>

#include "book/book_cache.h"
#include "book/book_file.h"
#include "book/kept_book.h"
#include "book/undo_steps.h"
#include "commands/book_saving.h"
#include "commands/command_parts.h"
#include "console/console.h"
#include "desk/desk.h"
#include "desk/focus_frame.h"
#include "desk/page_shown.h"
#include "desk/top_row_note.h"
#include "dialogs/questions.h"

namespace iconbook {

namespace {

Next TakeStep(CommandParts& s, bool undo) {
  // The keyboard's frame goes first, as a menu's press takes it: the step may redraw the page.
  ClearFocus(s.desk);
  Saved(s, [&] { return SavePage(s.book, s.desk.page); });
  const std::string verb = undo ? "Undo" : "Redo";
  StepPlan plan = PlanStep(s.book, undo);
  switch (plan.match) {
    case StepMatch::None:
      ShowTopRowNote(s.desk, undo ? U"There is nothing to undo." : U"There is nothing to redo.");
      return Next::Stay;
    case StepMatch::Unreadable:
      ShowNotice(s.console, "The step cannot be " + std::string(undo ? "undone" : "redone") + ": " +
                                plan.why + ".");
      return Next::Stay;
    case StepMatch::Changed:
      ShowNotice(s.console, "book.dat was changed elsewhere since \"" + plan.label +
                                "\", so it is not " + (undo ? "undone." : "redone."));
      return Next::Stay;
    case StepMatch::Apply:
      break;
  }
  const auto put = [&] { return Written{TakePlannedStep(s.book, plan), s.desk.page}; };
  if (!Saved(s, put)) return Next::ReloadPage;
  SetPageCount(s.desk, CountPages(s.book));
  TurnTo(s.desk, std::max(1, std::min<int>(plan.page, s.desk.page.PageCount)));
  // Said on the top row once the desk shows the change, so that the next key acts at once.
  s.desk.note_on_reload = verb + " " + plan.label;
  return Next::ReloadPage;
}

}  // namespace

Next UndoCommand(CommandParts& s) {
  return TakeStep(s, true);
}

Next RedoCommand(CommandParts& s) {
  return TakeStep(s, false);
}

}  // namespace iconbook
