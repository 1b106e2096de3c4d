// iconbook-import [DESK]: adds the desktop's installed applications to the book of the desk
// directory DESK (by default the user's desk), as "Import Applications..." does, without
// asking, and prints what it added. Exit status 0 when done, 1 on failure, 2 for a usage error.

#include <cstdio>
#include <string>

#include "app/session.h"
#include "base/desk_files.h"
#include "base/fatal.h"
#include "base/text.h"
#include "book/book_file.h"
#include "commands/import_applications.h"
#include "commands/import_note.h"
#include "host/desk_lock.h"
#include "host/host_files.h"
#include "machine/dos_path.h"
#include "platform/headless/headless_backend.h"

int main(int argc, char** argv) {
  using namespace iconbook;
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    const bool help =
        argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h");
    std::fprintf(help ? stdout : stderr, "usage: iconbook-import [DESK]\n");
    return help ? 0 : 2;
  }
  const std::string desk = argc == 2 ? AbsolutePath(argv[1]) : DefaultDeskDirectory();
  try {
    if (!IsDirectory(desk) || !EnterDirectory(desk))
      Fatal("cannot use the desk directory '" + desk + "'");
    // A launcher on the desk would write its page over the imported book at its end.
    if (!LockDirectory(desk)) Fatal("the desk " + desk + " is in use by another iconbook");
    // No window: the import asks nothing and shows nothing.
    HeadlessBackend backend;
    Session session(backend);
    if (!FileExists(session.console.machine, kBookFile))
      Fatal("the desk '" + desk + "' has no book.dat: start iconbook on it once first");
    TakeBackCutShortImport();
    ImportPlan plan = PlanImport();
    if (!plan.error.empty()) Fatal(plan.error + ": nothing was added");
    // Every name comes from a file of someone else's: none may move the cursor or rewrite the
    // terminal it is printed to.
    const auto shown = [](const std::string& text) { return Printable(text); };
    const std::string skipped = SkippedSummary("Skipped", plan.skipped);
    if (!skipped.empty()) std::printf("%s\n", shown(skipped.substr(1)).c_str());
    if (plan.icon_count == 0) {
      std::printf("No new applications to add.\n");
      return 0;
    }
    std::vector<std::string> pictures;
    if (WriteImport(session.parts, plan, pictures).outcome != BookWrite::Saved)
      Fatal(desk + "/book.dat is read-only: nothing was added");
    std::size_t k = 0;
    for (const ImportedPage& page : plan.pages) {
      std::printf("%s:\n", shown(page.title).c_str());
      for (const ImportedIcon& icon : page.icons)
        std::printf("  %s (%s) as %s\n", shown(icon.name).c_str(), shown(icon.program).c_str(),
                    shown(pictures[k++]).c_str());
    }
    std::printf("Added %d applications on %zu new pages.\n", plan.icon_count, plan.pages.size());
    const std::string generic = SkippedSummary("Our own picture for", plan.generic_pictures);
    if (!generic.empty()) std::printf("%s\n", shown(generic.substr(1)).c_str());
  } catch (const std::exception& error) {
    PrintFailureReport(error);
    return 1;
  }
  return 0;
}
