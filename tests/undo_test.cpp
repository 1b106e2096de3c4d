// Undo and redo of every change of the book: each command taken back and made again byte for
// byte, also by a later start; a book changed elsewhere is never written over; a faulty disk at
// any file call of an undo loses nothing.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/session.h"
#include "book/undo_journal.h"
#include "host/file_calls.h"
#include "pictures/picture.h"
#include "tests/book_commands_fixture.h"
#include "tests/fault_sweep.h"
#include "video/image_layout.h"

namespace iconbook {
namespace {

namespace fs = std::filesystem;

std::string Page(const std::string& title, const std::string& icons = "") {
  return title + "\r\n{\r\n" + icons + "}\r\n";
}
std::string Icon(const std::string& picture, int x, int y, const std::string& program) {
  return picture + "\r\n[\r\n " + std::to_string(x) + " \r\n " + std::to_string(y) + " \r\n" +
         program + "\r\nC:\\tmp\r\n]\r\n";
}

// Page 2 is shown.
const std::string kBook =
    Page("Tools", Icon("terminal.pic", 40, 40, "xterm")) +
    Page("Mine", Icon("editor.pic", 120, 40, "vi") + Icon("terminal.pic", 200, 40, "sh")) +
    Page("Last");

// Undo and Redo answer on the top row: no box waits for a click.
const std::string kUndo = std::string("key Ctrl+Z\nwait 0.1\n") + kSettle;
const std::string kRedoY = std::string("key Ctrl+Y\nwait 0.1\n") + kSettle;
const std::string kRedoShiftZ = std::string("key Ctrl+Shift+Z\nwait 0.1\n") + kSettle;

std::string Menu(const std::string& item) {
  return "choose " + item + "\nwait 0.1\n";
}

struct ChangeCase {
  const char* name;
  std::string script;
  int page;  // the page an undo shows: the change's, or the nearest the book still has
};

const ChangeCase kChanges[] = {
    {"AddPage", Menu("Page | Add a Page") + Answer("New") + kClickYes, 3},
    {"InsertPage", Menu("Page | Insert a Page") + Answer("Ins") + kClickYes, 2},
    {"RemoveTheFirstPage", Menu("Page | Remove a Page") + PickFromTop(1) + kClickRemoveOkay, 1},
    {"RemoveThePageShown", Menu("Page | Remove a Page") + PickFromTop(2) + kClickRemoveOkay, 2},
    {"RetitlePage", Menu("Page | Retitle this Page") + Answer("Renamed"), 2},
    {"AddIcon",
     Menu("Icon | Add an Icon") + Pick(3) + Answer("clockwork") + Answer("C:\\games") + kUseAnyway +
         kClickYes,
     2},
    {"RemoveIcon", Menu("Icon | Remove an Icon") + Pick(2) + kClickYes, 2},
    {"AlterIcon",
     Menu("Icon | Alter an Icon's Properties") + Pick(1) + kClickYes + Answer("nano") +
         Answer("C:\\x") + kUseAnyway,
     2},
    // A drag is saved when the page is left.
    {"MoveAnIcon", "move 125 45\npress right\nmove 300 200\nrelease right\nwait 0.1\nkey PgDn\n",
     2},
};

class UndoTest : public BookCommandsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(UndoTest, EachChangeIsUndoneAndRedoneByteForByteAlsoAfterARelaunch) {
  MakeDesk(kBook, 2);
  Start();
  Drive(GetParam().script + kSettle);
  const std::string changed = BookText();
  ASSERT_NE(changed, kBook);

  Drive(kUndo);
  EXPECT_EQ(BookText(), kBook);
  EXPECT_EQ(session().desk.page.CurrentPage, GetParam().page);
  EXPECT_EQ(session().desk.page.PageCount, 3);
  Drive(kRedoY);
  EXPECT_EQ(BookText(), changed);

  // The journal outlives the start.
  NewSession();
  Start();
  Drive(kUndo);
  EXPECT_EQ(BookText(), kBook);
  Drive(kRedoShiftZ);
  EXPECT_EQ(BookText(), changed);
}

INSTANTIATE_TEST_SUITE_P(Commands, UndoTest, ::testing::ValuesIn(kChanges),
                         [](const auto& test) { return std::string(test.param.name); });

class UndoJournalTest : public BookCommandsTest {
 protected:
  // What the top row says after the keys: Undo and Redo tell there what they did.
  std::string TopRowAfter(const std::string& keys) {
    Drive(keys + "wait 0.1\nshot top.png\n");
    return ShownRow(ReadShot(scratch_.path() / "top.png"), 1);
  }
  // The message box the keys bring, closed with its okay button.
  std::string NoticeAfter(const std::string& keys) {
    Drive(keys + "wait 0.1\nshot notice.png\n" + kClickOkay + kSettle);
    // A long notice wraps over the rows about the middle.
    const IndexedImage shot = ReadShot(scratch_.path() / "notice.png");
    std::string text;
    for (int row = 13; row <= 17; ++row) text += ShownRow(shot, row);
    return text;
  }
};

TEST_F(UndoJournalTest, ManyStepsGoBackInOrderAndTheNoticeNamesEach) {
  MakeDesk(kBook, 2);
  Start();
  Drive(Menu("Page | Retitle this Page") + Answer("One") + kSettle);
  const std::string one = BookText();
  Drive(Menu("Icon | Remove an Icon") + Pick(1) + kClickYes + kSettle);
  EXPECT_NE(TopRowAfter("key Ctrl+Z\n").find("Undo Remove an Icon"), std::string::npos);
  EXPECT_EQ(BookText(), one);
  EXPECT_NE(TopRowAfter("key Ctrl+Z\n").find("Undo Retitle this Page"), std::string::npos);
  EXPECT_EQ(BookText(), kBook);
  EXPECT_NE(TopRowAfter("key Ctrl+Z\n").find("nothing to undo"), std::string::npos);
  EXPECT_EQ(BookText(), kBook);
  // Redone once, then a new change: what was undone past it can no longer be redone.
  Drive(kRedoY);
  EXPECT_EQ(BookText(), one);
  Drive(Menu("Page | Add a Page") + Answer("Two") + kClickYes + kSettle);
  EXPECT_NE(TopRowAfter("key Ctrl+Y\n").find("nothing to redo"), std::string::npos);
}

// Undo shows the change with the words on the top row, and keys pressed in a row each act: two
// Ctrl+Z at once take back a drag and a retitle before it, the icon drawn back in its old place.
TEST_F(UndoJournalTest, KeysInARowEachTakeAStepShownAtOnceWithItsNameOnTheTopRow) {
  MakeDesk(kBook, 2);
  Start();
  Drive(Menu("Page | Retitle this Page") + Answer("Renamed") + kSettle +
        "move 125 45\npress right\nmove 300 200\nrelease right\nwait 0.1\nkey PgDn\nkey PgUp\n" +
        kSettle);
  ASSERT_NE(BookText(), kBook);
  const std::string said = TopRowAfter("key Ctrl+Z\nkey Ctrl+Z\n");
  EXPECT_NE(said.find("Undo Retitle this Page"), std::string::npos) << said;
  EXPECT_EQ(BookText(), kBook);
  ImageBuffer picture("the picture", kSmallBufferWords);
  LoadIconPicture("editor.pic", picture);
  for (int j = 0; j < picture.height(); ++j)
    for (int i = 0; i < picture.width(); ++i)
      ASSERT_EQ(session().console.screen.At(120 + i, 40 + j), ImageAttribute(picture.data(), i, j))
          << "the icon's pixel " << i << "," << j;
  // The next key takes the words away: the redo is told in their place, then the title is back.
  const std::string redone = TopRowAfter("key Ctrl+Y\n");
  EXPECT_NE(redone.find("Redo Retitle this Page"), std::string::npos) << redone;
  const std::string title = TopRowAfter("key Right\nkey Left\n");
  EXPECT_NE(title.find("Renamed"), std::string::npos) << title;
}

TEST_F(UndoJournalTest, ABookChangedElsewhereIsNeverWrittenOverByAnUndo) {
  MakeDesk(kBook, 2);
  Start();
  Drive(Menu("Page | Retitle this Page") + Answer("Mine2") + kSettle);
  // Another machine's edit, synced in: the undo is refused and writes nothing.
  const std::string theirs = BookText() + Page("Theirs");
  WriteFile(scratch_.path() / "book.dat", theirs);
  EXPECT_NE(NoticeAfter("key Ctrl+Z\n").find("changed elsewhere"), std::string::npos);
  EXPECT_EQ(BookText(), theirs);
}

TEST_F(UndoJournalTest, TheJournalIsBoundedAndKeepsTheLatestSteps) {
  MakeDesk(EmptyPages(1), 1);
  Start();
  SkipSyncs(true);  // hundreds of files forced to the disk are not what is tested
  for (std::size_t i = 0; i < kMostUndoSteps + 5; ++i)
    RecordStep("Step " + std::to_string(i), 1, std::to_string(i), std::to_string(i + 1));
  int files = 0;
  for (const auto& entry : fs::directory_iterator(scratch_.path()))
    files += entry.path().filename().string().starts_with("undo") ? 1 : 0;
  EXPECT_EQ(files, static_cast<int>(kMostUndoSteps) + 1);  // the steps and the index
  EXPECT_EQ(JournalLabels().undo, "Step " + std::to_string(kMostUndoSteps + 4));
  // The oldest went first: fifty undos from the last book reach the fifth.
  std::string book = std::to_string(kMostUndoSteps + 5);
  for (std::size_t i = 0; i < kMostUndoSteps; ++i) {
    const StepPlan plan = PlanUndo(book);
    ASSERT_EQ(plan.match, StepMatch::Apply) << i;
    book = plan.result;
    MarkTaken(plan);
  }
  SkipSyncs(false);
  EXPECT_EQ(book, "5");
  EXPECT_EQ(PlanUndo(book).match, StepMatch::None);
}

TEST_F(UndoJournalTest, DamagedOrForeignJournalFilesAreNeverTrusted) {
  MakeDesk(EmptyPages(1), 1);
  Start();
  RecordStep("Remove a Page", 1, "before", "after");
  // A step file someone changed reads as damaged, not as a book to write.
  WriteFile(scratch_.path() / "undo1.~~", "iconbook undo step 1\nX\n1\n0 0 6 5 1 2\nbefor");
  EXPECT_EQ(PlanUndo("after").match, StepMatch::Unreadable);
  // A link in the index's place is no journal: the next record writes a new one in its place.
  fs::remove(scratch_.path() / "undo.~~");
  fs::create_symlink(scratch_.path() / "elsewhere", scratch_.path() / "undo.~~");
  EXPECT_EQ(PlanUndo("after").match, StepMatch::None);
  RecordStep("Add a Page", 1, "a", "b");
  EXPECT_FALSE(fs::is_symlink(scratch_.path() / "undo.~~"));
  EXPECT_FALSE(fs::exists(scratch_.path() / "elsewhere"));
  EXPECT_EQ(PlanUndo("b").match, StepMatch::Apply);
}

// A step file forged or damaged in any way reads as a step that cannot be undone: never a book
// written from it, never an error that ends the run, and the next change is saved and recorded
// as ever.
TEST_F(UndoJournalTest, AForgedOrDamagedStepCannotBeUndoneAndNeverStopsASave) {
  const std::string before = "Shared start\r\nthe page before\r\nShared end\r\n";
  const std::string after = "Shared start\r\nthe page after it\r\nShared end\r\n";
  MakeDesk(EmptyPages(1), 1);
  Start();
  RecordStep("Retitle this Page", 1, before, after);
  const std::string step = ReadFile(scratch_.path() / "undo1.~~");
  // The step's lines: its header, label, page and sizes (after the index it may carry).
  const std::size_t step_at = step.find("iconbook undo step 1\n");
  ASSERT_NE(step_at, std::string::npos);
  const std::size_t sizes_at =
      step.find('\n', step.find('\n', step.find('\n', step_at) + 1) + 1) + 1;
  const std::size_t middles_at = step.find('\n', sizes_at) + 1;
  const std::string head = step.substr(0, sizes_at);
  const std::string middles = step.substr(middles_at);
  std::istringstream numbers(step.substr(sizes_at, middles_at - sizes_at));
  std::uint64_t prefix, suffix, before_size, after_size, before_hash, after_hash;
  numbers >> prefix >> suffix >> before_size >> after_size >> before_hash >> after_hash;
  const auto sized = [&](std::uint64_t p, std::uint64_t s, std::uint64_t b, std::uint64_t a) {
    return head + std::to_string(p) + " " + std::to_string(s) + " " + std::to_string(b) + " " +
           std::to_string(a) + " " + std::to_string(before_hash) + " " +
           std::to_string(after_hash) + "\n" + middles;
  };
  ASSERT_EQ(sized(prefix, suffix, before_size, after_size), step);
  std::string flipped = step;
  flipped[middles_at + 2] ^= 1;  // within the bytes the step replaced: the rebuilt book differs
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      // Their sum wraps to the true one: only the start is past the book.
      {"shared sizes that wrap past 2^64",
       sized(UINT64_MAX, prefix + suffix + 1, before_size, after_size)},
      {"a shared start past the book", sized(UINT64_MAX, 0, UINT64_MAX, UINT64_MAX)},
      {"middles that wrap past 2^64", sized(0, 0, UINT64_MAX, middles.size() + 1)},
      {"a byte of the book before changed", flipped},
      {"bytes after the step", step + "x"},
      {"one byte short", step.substr(0, step.size() - 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Files of their own: the newest step's file is the index's too.
    fs::remove(scratch_.path() / "undo1.~~");
    fs::remove(scratch_.path() / "undo.~~");
    WriteFile(scratch_.path() / "undo1.~~", c.file);
    // The index gives the file's size, so the file is read whole.
    WriteFile(scratch_.path() / "undo.~~",
              "iconbook undo journal 1\n1\n1 " + std::to_string(c.file.size()) + "\n");
    const StepPlan plan = PlanUndo(after);
    EXPECT_EQ(plan.match, StepMatch::Unreadable);
    EXPECT_EQ(plan.result, "");
    EXPECT_EQ(PlanRedo(before).match, StepMatch::None);
    EXPECT_NO_THROW(JournalLabels());
    // The next change is recorded over it, and undone.
    ASSERT_NO_THROW(RecordStep("Add a Page", 1, after, after + "New\r\n{\r\n}\r\n"));
    const StepPlan next = PlanUndo(after + "New\r\n{\r\n}\r\n");
    ASSERT_EQ(next.match, StepMatch::Apply);
    EXPECT_EQ(next.result, after);
  }
}

// Through the commands: the undo of a damaged step is told and writes nothing, and the next
// change is saved.
TEST_F(UndoJournalTest, ADamagedStepIsToldAndTheNextChangeIsSaved) {
  MakeDesk(kBook, 2);
  Start();
  Drive(Menu("Page | Retitle this Page") + Answer("Mine2") + kSettle);
  const std::string changed = BookText();
  const std::string step = ReadFile(scratch_.path() / "undo1.~~");
  WriteFile(scratch_.path() / "undo1.~~", step.substr(0, step.size() - 1));
  EXPECT_NE(NoticeAfter("key Ctrl+Z\n").find("cannot be undone"), std::string::npos);
  EXPECT_EQ(BookText(), changed);
  Drive(Menu("Page | Add a Page") + Answer("Two") + kClickYes + kSettle);
  EXPECT_NE(BookText(), changed);
  Drive(kUndo);
  EXPECT_EQ(BookText(), changed);
}

// An index the disk cannot read costs the change its undo, never the change: the book is saved
// and the journal left as it was.
TEST_F(UndoJournalTest, AJournalThatCannotBeReadLosesNoChange) {
  MakeDesk(kBook, 2);
  Start();
  Drive(Menu("Page | Retitle this Page") + Answer("Mine2") + kSettle);
  const std::string index = ReadFile(scratch_.path() / "undo.~~");
  SetFileCallFault(FileCallFault{FileCall::Read, FileCallFault::kEveryCall, EIO, "undo.~~"});
  Drive(Menu("Page | Add a Page") + Answer("Two") + kClickYes + kSettle);
  SetFileCallFault(std::nullopt);
  EXPECT_NE(BookText().find("Two"), std::string::npos) << "the change is lost";
  EXPECT_EQ(ReadFile(scratch_.path() / "undo.~~"), index);
  // Its undo finds a book the journal does not know, and writes nothing.
  const std::string saved = BookText();
  EXPECT_NE(NoticeAfter("key Ctrl+Z\n").find("changed elsewhere"), std::string::npos);
  EXPECT_EQ(BookText(), saved);
}

// No step is larger than the journal's bound: a larger change keeps its name, and its undo says
// it cannot be made; the steps after it are undone as ever.
TEST_F(UndoJournalTest, AChangeLargerThanTheBoundIsToldNotWrittenPastIt) {
  MakeDesk(EmptyPages(1), 1);
  Start();
  RecordStep("Retitle this Page", 1, "a", "b");
  const std::string large(kMostUndoBytes, 'x');
  RecordStep("Import Applications", 1, "b", "b" + large);
  RecordStep("Add a Page", 1, "b" + large, "c" + large);
  for (const auto& entry : fs::directory_iterator(scratch_.path())) {
    if (!entry.path().filename().string().starts_with("undo")) continue;
    EXPECT_LE(fs::file_size(entry.path()), kMostUndoBytes) << entry.path();
  }
  const StepPlan last = PlanUndo("c" + large);
  ASSERT_EQ(last.match, StepMatch::Apply);
  MarkTaken(last);
  const StepPlan large_one = PlanUndo(last.result);
  EXPECT_EQ(large_one.match, StepMatch::Unreadable);
  EXPECT_NE(large_one.why.find("\"Import Applications\" changed more of the book"),
            std::string::npos)
      << large_one.why;
  EXPECT_EQ(JournalLabels().undo, "Import Applications");
}

// A full disk: the undo is told as not saved and the book and the journal stay as they were, so
// the same undo goes through once there is room.
TEST_F(UndoJournalTest, AnUndoOnAFullDiskLosesNothing) {
  MakeDesk(kBook, 2);
  Start();
  Drive(Menu("Page | Retitle this Page") + Answer("Full") + kSettle);
  const std::string changed = BookText();
  // The scratch files take no byte (the shot still does).
  SetFileCallFault(FileCallFault{FileCall::Write, FileCallFault::kEveryCall, ENOSPC, "junk"});
  const std::string told = NoticeAfter("key Ctrl+Z\n");
  SetFileCallFault(std::nullopt);
  EXPECT_NE(told.find("No space left on device"), std::string::npos) << told;
  EXPECT_EQ(BookText(), changed);
  Drive(kUndo);
  EXPECT_EQ(BookText(), kBook);
  Drive(kRedoY);
  EXPECT_EQ(BookText(), changed);
}

// A disk that fails at any one file call of an undo, or of the redo after it (as a run killed
// there leaves the files: each rename is whole or not made), loses nothing: the book is the one
// before or the one after, and the next start's undo and redo reach both.
class UndoFaultSweepTest : public UndoJournalTest, public ::testing::WithParamInterface<int> {};
// The sweep's parts, run side by side.
constexpr int kUndoSweepParts = 8;

TEST_P(UndoFaultSweepTest, AFaultAtAnyFileCallOfAnUndoLosesNothing) {
  MakeDesk(kBook, 2);
  Start();
  Drive(Menu("Page | Remove a Page") + PickFromTop(1) + kClickRemoveOkay + kSettle);
  const std::string changed = BookText();
  std::vector<std::pair<fs::path, std::string>> desk;
  for (const auto& entry : fs::directory_iterator(scratch_.path()))
    desk.emplace_back(entry.path(), ReadFile(entry.path()));

  const FileCallSweep sweep{[&] {
                              for (const auto& entry : fs::directory_iterator(scratch_.path()))
                                fs::remove(entry.path());
                              for (const auto& [path, bytes] : desk) WriteFile(path, bytes);
                              NewSession();
                              Start();
                            },
                            [&] { return ReportOfRun([&] { Drive(kUndo + kRedoY); }); },
                            [&](const std::string&) {
                              // A run a failure ended (a book that cannot be read) said why; what
                              // its script had still to type goes with it.
                              backend_.set_driver(nullptr);
                              backend_.DiscardKeys();
                              backend_.SetButtons(0);
                              const std::string now = BookText();
                              EXPECT_TRUE(now == kBook || now == changed) << now;
                              NewSession();
                              Start();
                              Drive(kUndo);
                              EXPECT_EQ(BookText(), kBook);
                              Drive(kRedoY);
                              EXPECT_EQ(BookText(), changed);
                            }};
  EXPECT_GT(SweepFileCalls(sweep, GetParam(), kUndoSweepParts), 0);
}

INSTANTIATE_TEST_SUITE_P(Parts, UndoFaultSweepTest, ::testing::Range(0, kUndoSweepParts));

// The launcher killed outright (kill -9) at moments spread over a whole run that undoes a step
// leaves the book before the undo or after it, never another, and a later start's undo and redo
// still reach both books.
TEST_F(UndoJournalTest, AKillAtAnyMomentOfAnUndoLosesNothing) {
  MakeDesk(kBook, 2);
  const std::string close = "close\nwait 0.2\n";
  ASSERT_EQ(RunScript(scratch_.path(), Menu("Page | Remove a Page") + PickFromTop(1) +
                                           kClickRemoveOkay + kSettle + close)
                .status,
            0);
  const std::string changed = BookText();
  ASSERT_NE(changed, kBook);
  const std::string undo = kUndo + close;
  WriteFile(scratch_.path() / "undo.script", undo);
  std::vector<std::pair<fs::path, std::string>> desk;
  for (const auto& entry : fs::directory_iterator(scratch_.path()))
    desk.emplace_back(entry.path(), ReadFile(entry.path()));
  const auto restore = [&] {
    for (const auto& entry : fs::directory_iterator(scratch_.path())) fs::remove(entry.path());
    for (const auto& [path, bytes] : desk) WriteFile(path, bytes);
  };
  // How long a whole run takes here, so that the kills fall across all of it.
  const auto begun = std::chrono::steady_clock::now();
  ASSERT_EQ(RunScript(scratch_.path(), undo).status, 0);
  const auto whole = std::chrono::steady_clock::now() - begun;
  ASSERT_EQ(BookText(), kBook);

  constexpr int kTrials = 24;
  int before = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("kill " + std::to_string(trial));
    restore();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::chdir(scratch_.path().c_str()) == 0)
        ::execl(ICONBOOK_SCRIPT_BINARY, ICONBOOK_SCRIPT_BINARY, "undo.script", nullptr);
      ::_exit(127);
    }
    std::this_thread::sleep_for(whole * trial / kTrials);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string now = BookText();
    ASSERT_TRUE(now == kBook || now == changed) << now;
    before += now == changed ? 1 : 0;
    if (now == changed) {
      ASSERT_EQ(RunScript(scratch_.path(), undo).status, 0);
    }
    EXPECT_EQ(BookText(), kBook);
    ASSERT_EQ(RunScript(scratch_.path(), kRedoY + close).status, 0);
    EXPECT_EQ(BookText(), changed);
  }
  RecordProperty("killed_before_the_undo", before);
}

}  // namespace
}  // namespace iconbook
