#include "app/launcher.h"

#include "app/main_loop.h"
#include "app/session.h"
#include "app/startup.h"
#include "base/fatal.h"
#include "book/conflict_copies.h"
#include "commands/book_saving.h"
#include "commands/import_note.h"
#include "desk/page_shown.h"
#include "dialogs/questions.h"
#include "input/double_click_time.h"
#include "runner/launch_failure.h"
#include "runner/pending_notice.h"

namespace iconbook {

namespace {

// Copies a sync tool left beside the book when both machines changed it: their pages the book
// lacks are offered, and each copy is then set aside so that it is offered once.
void OfferConflictCopies(Session& s) {
  TidyJournalCopies();
  for (const std::string& copy : FindConflictCopies()) {
    int missing = 0;
    try {
      missing = PagesToAdd(copy);
    } catch (const FatalError& error) {
      ShowNotice(s.console,
                 "Another copy of the book (" + copy + ") cannot be read: " + error.what());
      continue;
    }
    if (missing > 0 && AskYesNo(s.console, "Another copy of the book was found (" + copy +
                                               "). Add the pages that differ?")) {
      if (!Saved(s.parts, [&] { return AddPagesFrom(s.book, s.desk.page, copy); })) continue;
      SetPageCount(s.desk, s.desk.page.PageCount + missing);
    }
    if (!SetCopyAside(copy)) ShowNotice(s.console, "The copy " + copy + " cannot be set aside.");
  }
}

}  // namespace

void RunLauncher(Session& s) {
  s.console.input.double_click_seconds = DoubleClickSecondsFromEnvironment();
  StartUp(s);
  // Adding their pages writes the book, which a kiosk never does; nor does it take back an
  // import's pictures.
  if (!s.desk.kiosk) {
    TakeBackCutShortImport();
    OfferConflictCopies(s);
  }
  // What the relaunch cycle could not run last time is told now, once.
  // A line of a notice file, however long, is cut to fit the box rather than end the start.
  for (const std::string& notice : TakePendingNotices())
    ShowNotice(s.console, ShownName(notice, kMessageMax));
  MainLoop(s);
  Shutdown(s);
}

}  // namespace iconbook
