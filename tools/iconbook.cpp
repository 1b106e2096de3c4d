// iconbook [OPTION]... [DESK]: the launcher as users start it. Picks the desk directory
// (DESK, else ~/.local/share/iconbook), fills a new or empty one with the sample desk (never
// overwriting a file), and runs the relaunch cycle there, every start of the launcher in this
// process and in one window that stays open from the first start to the end. With --script,
// each start runs the next script on the headless backend instead.

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/launcher.h"
#include "app/session.h"
#include "base/desk_files.h"
#include "base/fatal.h"
#include "book/book_file.h"
#include "commands/sample_pages.h"
#include "host/desk_doorbell.h"
#include "host/desk_lock.h"
#include "host/host_files.h"
#include "host/process.h"
#include "host/stop_signals.h"
#include "input/double_click_time.h"
#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/failure_window.h"
#include "platform/sdl/sdl_backend.h"
#include "runner/desk_settings.h"
#include "runner/relaunch_cycle.h"
#include "runner/sample_book.h"
#include "runner/sample_restore.h"
#include "tools/sample_desk_path.h"
#include "tools/scripted_launcher.h"

namespace {

constexpr int kUsageError = 2;

constexpr char kUsage[] = "Usage: iconbook [OPTION]... [DESK]\n";

constexpr char kHelp[] =
    "Start your programs from the pages of a book of icons: double-click an icon to run its\n"
    "program; the launcher steps aside while it runs and comes back on the same page.\n"
    "\n"
    "Options:\n"
    "      --double-click-time SECONDS\n"
    "                        the longest gap between the presses of a double click\n"
    "                        (default 0.2; from 0.05 to 5)\n"
    "      --kiosk           show the desk as a kiosk: full screen, only launching, turning\n"
    "                        pages, finding and the help; the book is never written; it ends\n"
    "                        by a stop signal or Ctrl+Alt+End\n"
    "      --script FILE     run each start of the launcher on a script instead of the window\n"
    "                        (give it once per start; for tests)\n"
    "      --sample          put the sample desk's pictures and menus back into DESK and\n"
    "                        exit: the pictures it lacks, and the sample's jot.mnu (yours\n"
    "                        kept as jot.bak); the book is left as it is\n"
    "      --sample-pages    add the sample desk's pages at the end of DESK's book (and the\n"
    "                        pictures it lacks) and exit; the next start shows the first of\n"
    "                        them, and Undo takes them back\n"
    "  -h, --help            show this help and exit\n"
    "  -V, --version         show the version and exit\n"
    "\n"
    "Files:\n"
    "  DESK                  the desk directory, by default $XDG_DATA_HOME/iconbook\n"
    "                        (~/.local/share/iconbook); a new or empty desk is filled with the\n"
    "                        sample desk\n"
    "                        (a desk others can write is refused: chmod go-w DESK)\n"
    "  DESK/book.dat         the book: pages, titles and icons; a change a sync tool brings\n"
    "                        meanwhile is merged with yours before a save\n"
    "  DESK/book.sync-conflict-*.dat, DESK/book (conflict...).dat\n"
    "                        copies a sync tool left: their pages are offered at the start\n"
    "  DESK/cpg.~~           the page shown last\n"
    "  DESK/jot.mnu          the menus\n"
    "  DESK/iconbook.conf    the desk's settings: a line \"kiosk\" makes it a kiosk\n"
    "  DESK/*.pic            the pictures (make them with iconbook-pic)\n"
    "  /usr/share/unifont/unifont.hex\n"
    "                        the glyphs of characters beyond iconbook's own font (the unifont\n"
    "                        package); texts are UTF-8, or code page 437 when they are not\n"
    "\n"
    "Environment:\n"
    "  XDG_DATA_HOME, HOME   where the default desk is\n"
    "  XDG_CONFIG_HOME       where user-dirs.dirs names the Pictures directory, in which F12\n"
    "                        saves screenshots (else the home directory)\n"
    "  TERMINAL              the terminal for \"DOS Shell\" (else x-terminal-emulator)\n"
    "  ICONBOOK_DOSBOX       the command that starts DOSBox for DOS programs (else dosbox)\n"
    "  ICONBOOK_PRESENT      texture or surface: how the window draws (else surface when no\n"
    "                        GPU draws, texture when one does or on Wayland)\n"
    "  LC_ALL, LC_MESSAGES, LANG\n"
    "                        the language of the names \"Import Applications...\" reads\n"
    "\n"
    "Keys: PgUp, PgDn, Left, Right, Home, End and the wheel turn the pages; Tab frames an icon\n"
    "and Enter starts it; typing finds an icon by its program; F10 opens the menus; F1 shows\n"
    "the keys; Ctrl+Z undoes a change of the book, Ctrl+Shift+Z or Ctrl+Y redoes it; Alt+Enter\n"
    "or F11 switches to full screen; F12 saves a screenshot.\n"
    "\n"
    "Exit status:\n"
    "  0  the launcher ended normally, or a second start brought the desk's window to the\n"
    "     front\n"
    "  1  a fatal error, reported with what failed, the file and why\n"
    "  2  a usage error\n"
    "\n"
    "See iconbook(1) for the whole manual.\n";

enum Option { kDoubleClickTime = 256, kScript, kKiosk, kSample, kSamplePages };

// The option getopt_long refused: a long one is named as written, a short one by its letter
// (it may sit in a group such as -hx).
std::string OffendingOption(const std::string& word) {
  if (word.rfind("--", 0) == 0) return word.substr(0, word.find('='));
  return std::string("-") + static_cast<char>(optopt);
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "iconbook: %s\n%sTry 'iconbook --help' for more information.\n",
               message.c_str(), kUsage);
  return kUsageError;
}

using namespace iconbook;

// --sample and --sample-pages: what the sample desk gives, put back into the desk, said line by
// line; then the end, without a start.
int RestoreSample(const std::string& desk, bool pages) {
  try {
    if (!IsDirectory(desk)) Fatal("the desk directory " + desk + " does not exist");
    // A launcher on the desk would write its page over the book, and read the menus as they were.
    if (!LockDirectory(desk))
      Fatal("the desk " + desk + " is in use by another iconbook: exit it first");
    const DeskSources sources{SampleDeskDirectory(), EarlierMenusDirectory()};
    for (const std::string& line : RestoreSamplePictures(desk, sources))
      std::printf("iconbook: %s\n", line.c_str());
    // The sample's pages come with the menus a desk needs, never over the user's own.
    const std::string menu = RestoreSampleMenu(desk, sources, !pages);
    if (!menu.empty()) std::printf("iconbook: %s\n", menu.c_str());
    if (!pages) {
      std::printf("iconbook: the sample's pictures and menus are in %s; its book is as it was\n",
                  desk.c_str());
      return 0;
    }
    if (!IsRegularFile(desk + "/" + kBookFile))
      Fatal("the desk " + desk +
            " has no book.dat: start iconbook on it, and a new desk gets the sample pages");
    const std::optional<std::string> sample = ReadHostFile(sources.sample_desk + "/" + kBookFile);
    if (!sample)
      Fatal("cannot read the sample book in " + sources.sample_desk + ": " + SystemReason(errno));
    if (!EnterDirectory(desk)) Fatal("cannot enter the desk directory " + desk);
    // No window: nothing is asked or shown.
    HeadlessBackend backend;
    Session session(backend);
    int first = 0;
    if (AddSamplePages(session.parts, SettledSampleBook(*sample, desk), first).outcome !=
        BookWrite::Saved)
      Fatal(desk + "/book.dat is read-only: nothing was added");
    std::printf(
        "iconbook: the sample's pages are pages %d to %d of the book; iconbook starts on page %d "
        "(Undo takes them back)\n",
        first, static_cast<int>(CountPages(session.book)), first);
  } catch (const std::exception& error) {
    PrintFailureReport(error);
    return 1;
  }
  return 0;
}

// Every start on the headless backend, driven by the next script; the cycle ends when they
// run out.
int RunScripted(CycleOptions options, const std::vector<std::string>& scripts) {
  options.start_limit = scripts.size();
  options.run_launcher = [&scripts](std::size_t start) {
    return RunLauncherOnScript(scripts[start]);
  };
  try {
    return RunRelaunchCycle(options);
  } catch (const std::exception& error) {
    PrintFailureReport(error);
    return 1;
  }
}

// Every start in the one window, which shows the desk dimmed while a program runs.
int RunInWindow(CycleOptions options) {
  std::unique_ptr<SdlWindow> window;
  // The window closes before the report, which then shows in a message window of its own as
  // well as on standard error: started from a menu, there is no terminal to read. That holds
  // before the window opens too (the desk in use by another iconbook, a desk that cannot be
  // made), or a second start from the menu would show nothing at all.
  auto report = [&window, &options](const std::exception& error) {
    window.reset();
    ReportFailureToUser(error, options.desk.path(), true);
  };
  // The window opens once the desk is there to show; a second start on the desk brings it to
  // the front.
  options.desk_ready = [&window, &options] {
    window = CreateSdlBackend(options.desk.path());
    window->AnswerRings(options.desk.path());
    if (KioskAsked(options.desk.path())) window->BeKiosk();
  };
  options.desk_in_use = [&options] { return RingDesk(options.desk.path()); };
  // The book as the start before left it, handed to the next: checked against book.dat's
  // identity, it spares the desk's return after a program a read of a big book.
  KeptBook::Cache book_kept;
  options.run_launcher = [&window, &report, &book_kept](std::size_t) {
    window->BeginStart();
    try {
      // Each start its own session; what a failed one left open is written and closed as it
      // goes, before the report.
      Session session(*window);
      session.book.cache = std::exchange(book_kept, {});
      RunLauncher(session);
      book_kept = session.book.cache;
    } catch (const std::exception& error) {
      report(error);
      return 1;
    }
    return 0;
  };
  options.program_starts = [&window](const std::string& program) {
    window->ShowRunning("Running " + program);
  };
  options.full_screen = [&window] { return window->FullScreen(); };
  // The window's close button while the program ran ends the cycle now it has ended.
  options.program_ended = [&window] {
    window->EndRunning();
    return window->CloseRequested();
  };
  try {
    const int status = RunRelaunchCycle(options);
    SetChildWaitHook({});
    return status;
  } catch (const std::exception& error) {
    SetChildWaitHook({});
    report(error);
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  static const option kOptions[] = {
      {"double-click-time", required_argument, nullptr, kDoubleClickTime},
      {"script", required_argument, nullptr, kScript},
      {"kiosk", no_argument, nullptr, kKiosk},
      {"sample", no_argument, nullptr, kSample},
      {"sample-pages", no_argument, nullptr, kSamplePages},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {nullptr, 0, nullptr, 0},
  };
  CycleOptions options;
  std::vector<std::string> scripts;
  int sample = 0;  // kSample or kSamplePages when given
  opterr = 0;      // our own messages, in our own form
  for (;;) {
    const int option = getopt_long(argc, argv, ":hV", kOptions, nullptr);
    if (option == -1) break;
    switch (option) {
      case kDoubleClickTime: {
        const auto seconds = ParseDoubleClickSeconds(optarg);
        if (!seconds)
          return UsageError("invalid double-click time '" + std::string(optarg) +
                            "': give seconds from 0.05 to 5, such as 0.4");
        // The launcher reads it at each start, in this process or in a child.
        setenv(kDoubleClickTimeVariable, optarg, 1);
        break;
      }
      case kScript:
        scripts.push_back(AbsolutePath(optarg));
        break;
      case kKiosk:
        // Every start reads it, in this process or in a child.
        setenv(kKioskVariable, "1", 1);
        break;
      case kSample:
      case kSamplePages:
        if (sample != 0 && sample != option)
          return UsageError("give either --sample or --sample-pages");
        sample = option;
        break;
      case 'h':
        std::printf("%s%s", kUsage, kHelp);
        return 0;
      case 'V':
        std::printf("iconbook %s\n", ICONBOOK_VERSION);
        return 0;
      case '?':
        if (optopt != 0 && std::string(argv[optind - 1]).rfind("--", 0) == 0)
          return UsageError("option '" + OffendingOption(argv[optind - 1]) + "' takes no value");
        return UsageError("unknown option '" + OffendingOption(argv[optind - 1]) + "'");
      case ':':
        return UsageError("option '" + OffendingOption(argv[optind - 1]) + "' needs a value");
      default:
        return UsageError("unknown option '" + OffendingOption(argv[optind - 1]) + "'");
    }
  }
  if (argc - optind > 1)
    return UsageError("more than one desk given: '" + std::string(argv[optind + 1]) + "'");
  options.desk = DeskDirectory(optind < argc ? AbsolutePath(argv[optind]) : DefaultDeskDirectory());
  if (sample != 0) return RestoreSample(options.desk.path(), sample == kSamplePages);
  options.sample_desk = SampleDeskDirectory();
  options.earlier_menus = EarlierMenusDirectory();
  // A stop signal is the launcher's close request: it shuts down normally, the page saved, and
  // the cycle then ends. While a program of the cycle runs, the signal is passed on to it and
  // the cycle ends after it.
  CatchStopSignals();
  return scripts.empty() ? RunInWindow(options) : RunScripted(options, scripts);
}
